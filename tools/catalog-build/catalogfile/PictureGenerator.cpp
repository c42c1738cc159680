/*
 * Renders a product picture as a JPEG in memory. PictureGenerator::draw looks up the kind in a
 * shared table of drawing functions, paints a backdrop and table top, lets the chosen function
 * paint over them, then passes the raster and captions to compress. Captions become JPEG comment
 * markers, not pixels. The drawing functions place shapes mostly by fractions of the frame, with y
 * growing downward, and later shapes cover earlier ones, so the order of calls matters. The seed
 * varies colours and details.
 */
#include "catalogfile/PictureGenerator.h"

#include "catalog/CatalogFormat.h"
#include "catalogfile/PictureDrawings.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <map>

namespace kv::build {

namespace {

using namespace picture;

void drawBeaker(Frame& f) {
    double cx = f.w / 2, bw = f.w * 0.34, top = f.h * 0.18, bottom = f.floor;
    shadow(f, cx, bw * 0.6);
    f.c.rect(cx - bw / 2, top, cx + bw / 2, bottom, kGlass, 0.85);
    // The liquid's surface lies 35 to 64 percent of the way down the glass. Seed 47 gives 47 % 30
    // = 17, so 0.35 + 0.17 = 0.52, a little under half full.
    double level = top + (bottom - top) * (0.35 + (f.seed % 30) / 100.0);
    f.c.rect(cx - bw / 2 + 3, level, cx + bw / 2 - 3, bottom - 3, accent(f.seed), 0.75);
    f.c.line(cx - bw / 2, top, cx - bw / 2, bottom, 3, kGlassEdge);
    f.c.line(cx + bw / 2, top, cx + bw / 2, bottom, 3, kGlassEdge);
    f.c.line(cx - bw / 2, bottom, cx + bw / 2, bottom, 3, kGlassEdge);
    f.c.line(cx - bw / 2 - 6, top, cx - bw / 2, top + 6, 3, kGlassEdge); // spout
    for (int k = 1; k <= 4; ++k) {
        double y = bottom - (bottom - top) * k / 5.0;
        // Odd marks are 16 pixels long and even ones 8, both starting 6 pixels in from the left
        // wall.
        f.c.line(cx - bw / 2 + 6, y, cx - bw / 2 + (k % 2 ? 22 : 14), y, 1.5, kGlassEdge);
    }
}

void drawFlask(Frame& f) {
    double cx = f.w / 2, top = f.h * 0.12, neck = f.w * 0.05, base = f.w * 0.2;
    double shoulder = f.h * 0.42;
    shadow(f, cx, base);
    // The points run clockwise from the left of the mouth. The outline loop below depends on the
    // first two being the mouth.
    std::vector<std::pair<double, double>> body = {{cx - neck, top},      {cx + neck, top},
                                                   {cx + neck, shoulder}, {cx + base, f.floor},
                                                   {cx - base, f.floor},  {cx - neck, shoulder}};
    f.c.polygon(body, kGlass, 0.9);
    double level = shoulder + (f.floor - shoulder) * 0.4;
    double t = (level - shoulder) / (f.floor - shoulder);
    // Interpolates the half width between neck and base so the liquid's surface meets the sloping
    // walls. With t at 0.4 that is 0.05 + 0.15 * 0.4 = 0.11 of the frame width.
    double half = neck + (base - neck) * t;
    f.c.polygon({{cx - half, level},
                 {cx + half, level},
                 {cx + base - 2, f.floor - 2},
                 {cx - base + 2, f.floor - 2}},
                accent(f.seed), 0.75);
    // Edge 0 joins the two mouth points and is skipped, because the lip drawn below closes the
    // top. The modulo lets the last edge return to point 0.
    for (size_t i = 0; i < body.size(); ++i)
        if (i != 0)
            f.c.line(body[i].first, body[i].second, body[(i + 1) % body.size()].first,
                     body[(i + 1) % body.size()].second, 3, kGlassEdge);
    f.c.rect(cx - neck - 2, top - 4, cx + neck + 2, top, kGlassEdge);
}

void drawCylinder(Frame& f) {
    double cx = f.w / 2, bw = f.w * 0.1, top = f.h * 0.08;
    shadow(f, cx, bw * 1.8);
    f.c.polygon({{cx - bw * 1.8, f.floor},
                 {cx + bw * 1.8, f.floor},
                 {cx + bw, f.floor - 8},
                 {cx - bw, f.floor - 8}},
                kGlassEdge);
    f.c.rect(cx - bw / 2, top, cx + bw / 2, f.floor - 8, kGlass, 0.9);
    f.c.rect(cx - bw / 2 + 2, f.h * 0.45, cx + bw / 2 - 2, f.floor - 10, accent(f.seed), 0.7);
    // Nine marks divide the tube into tenths; k % 5 is zero only at k = 5, which gives the middle
    // mark double length.
    for (int k = 1; k < 10; ++k) {
        double y = top + (f.floor - 8 - top) * k / 10.0;
        f.c.line(cx - bw / 2, y, cx - bw / 2 + (k % 5 ? 5 : 10), y, 1, kInk);
    }
    f.c.line(cx - bw / 2, top, cx - bw / 2, f.floor - 8, 2, kGlassEdge);
    f.c.line(cx + bw / 2, top, cx + bw / 2, f.floor - 8, 2, kGlassEdge);
}

void drawTestTubes(Frame& f) {
    // Three to five tubes share the middle 60 percent of the width. With three, the gap is 0.2 of
    // the width and the centres fall at 0.3, 0.5 and 0.7.
    int n = 3 + static_cast<int>(f.seed % 3);
    double rackTop = f.h * 0.55, gap = f.w * 0.6 / n;
    double left = f.w * 0.2;
    for (int i = 0; i < n; ++i) {
        double cx = left + gap * (i + 0.5);
        double r = gap * 0.28;
        double top = f.h * 0.15 + (i % 2) * 8;
        f.c.rect(cx - r, top, cx + r, f.floor - 20, kGlass, 0.9);
        // Centred on the lower edge of the straight part, so the lower half of the ellipse forms
        // the round bottom. The liquid repeats this one pixel smaller.
        f.c.ellipse(cx, f.floor - 20, r, r, kGlass, 0.9);
        f.c.rect(cx - r + 1, f.h * 0.5, cx + r - 1, f.floor - 20, accent(f.seed + i), 0.8);
        f.c.ellipse(cx, f.floor - 20, r - 1, r - 1, accent(f.seed + i), 0.8);
        f.c.line(cx - r, top, cx - r, f.floor - 20, 1.5, kGlassEdge);
        f.c.line(cx + r, top, cx + r, f.floor - 20, 1.5, kGlassEdge);
    }
    Rgb wood{176, 128, 80};
    // The rack is painted after the tubes so that its upper bar passes in front of them.
    f.c.rect(left - 6, rackTop, f.w * 0.8 + 6, rackTop + 8, wood);
    f.c.rect(left - 6, f.floor - 6, f.w * 0.8 + 6, f.floor, wood);
    f.c.rect(left - 6, rackTop, left, f.floor, wood);
    f.c.rect(f.w * 0.8, rackTop, f.w * 0.8 + 6, f.floor, wood);
}

void drawMicroscope(Frame& f) {
    // Body and trim test the same seed parity, so a dark body goes with light trim and a light
    // body with dark trim.
    Rgb body = f.seed % 2 ? Rgb{60, 64, 72} : Rgb{238, 238, 232};
    Rgb trim = f.seed % 2 ? Rgb{200, 200, 206} : Rgb{70, 90, 120};
    double cx = f.w * 0.5;
    shadow(f, cx, f.w * 0.22);
    f.c.polygon({{cx - f.w * 0.2, f.floor},
                 {cx + f.w * 0.2, f.floor},
                 {cx + f.w * 0.16, f.floor - 14},
                 {cx - f.w * 0.16, f.floor - 14}},
                body);
    f.c.line(cx + f.w * 0.1, f.floor - 14, cx + f.w * 0.12, f.h * 0.35, 16, body); // arm
    f.c.line(cx + f.w * 0.12, f.h * 0.35, cx - f.w * 0.02, f.h * 0.22, 14, body);
    f.c.rect(cx - f.w * 0.16, f.h * 0.58, cx + f.w * 0.12, f.h * 0.62, trim);     // stage
    // The tube ends at the point where the objective begins, 0.48 of the height, and the objective
    // stops at 0.54, just above the stage at 0.58. Move these together.
    f.c.line(cx - f.w * 0.06, f.h * 0.12, cx - f.w * 0.02, f.h * 0.48, 12, trim); // tube
    f.c.line(cx - f.w * 0.07, f.h * 0.08, cx - f.w * 0.065, f.h * 0.14, 9, kInk); // eyepiece
    f.c.line(cx - f.w * 0.02, f.h * 0.48, cx - f.w * 0.015, f.h * 0.54, 6, kInk); // objective
    f.c.ellipse(cx + f.w * 0.12, f.h * 0.5, 7, 7, trim);                          // focus knob
    f.c.ellipse(cx - f.w * 0.02, f.h * 0.68, 6, 3, {250, 240, 160});              // lamp
}

void drawSlide(Frame& f) {
    for (int i = 0; i < 3; ++i) {
        // Tops fall at 0.22, 0.44 and 0.66 of the height. Each slide is 0.14 tall, so the last
        // ends at 0.80, just above the table edge at 0.82.
        double y = f.h * (0.22 + 0.22 * i), x0 = f.w * 0.12 + i * 6, x1 = f.w * 0.88 - i * 6;
        f.c.rect(x0 + 3, y + 3, x1 + 3, y + f.h * 0.14 + 3, {150, 160, 170}, 0.4);
        f.c.rect(x0, y, x1, y + f.h * 0.14, kGlass, 0.95);
        f.c.rect(x0, y, x0 + (x1 - x0) * 0.25, y + f.h * 0.14, kWhite);
        // The insets of x0 and x1 cancel, so their sum is the frame width and the specimen sits at
        // 0.6 of it on all three slides.
        f.c.ellipse((x0 + x1) * 0.6, y + f.h * 0.07, f.h * 0.05, f.h * 0.04, accent(f.seed + i),
                    0.8);
    }
}

void drawFish(Frame& f) {
    Rgb water{170, 215, 236};
    f.c.rect(f.w * 0.08, f.h * 0.15, f.w * 0.92, f.floor, water, 0.8);
    f.c.rect(f.w * 0.08, f.floor - 10, f.w * 0.92, f.floor, {222, 200, 150}); // sand
    Rgb fish = accent(f.seed);
    double cx = f.w * 0.48, cy = f.h * 0.45;
    f.c.ellipse(cx, cy, f.w * 0.16, f.h * 0.11, fish);
    // The tail's tip starts at 0.13 of the width from the centre, inside the body's 0.16 radius,
    // so no gap shows between them.
    f.c.polygon({{cx + f.w * 0.13, cy},
                 {cx + f.w * 0.26, cy - f.h * 0.1},
                 {cx + f.w * 0.26, cy + f.h * 0.1}},
                fish);
    f.c.ellipse(cx - f.w * 0.09, cy - f.h * 0.02, 3, 3, kInk);
    for (int k = 0; k < 3; ++k)
        f.c.line(f.w * (0.2 + 0.06 * k), f.floor - 10, f.w * (0.18 + 0.07 * k), f.h * 0.55, 3,
                 {60, 150, 80});
}

void drawFrog(Frame& f) {
    Rgb skin = f.seed % 2 ? Rgb{96, 170, 70} : Rgb{150, 120, 70};
    double cx = f.w / 2, cy = f.floor - f.h * 0.2;
    shadow(f, cx, f.w * 0.24);
    f.c.ellipse(cx, cy, f.w * 0.22, f.h * 0.18, skin);
    f.c.ellipse(cx - f.w * 0.2, f.floor - 8, f.w * 0.08, 8, skin);
    f.c.ellipse(cx + f.w * 0.2, f.floor - 8, f.w * 0.08, 8, skin);
    for (int s : {-1, 1}) {
        // The eye centres lie 0.16 of the height above the body's centre, close to its top at
        // 0.18, so the eyes bulge over the outline.
        f.c.ellipse(cx + s * f.w * 0.09, cy - f.h * 0.16, 10, 10, skin);
        f.c.ellipse(cx + s * f.w * 0.09, cy - f.h * 0.16, 5, 5, kInk);
    }
    f.c.line(cx - f.w * 0.08, cy, cx + f.w * 0.08, cy, 2, kInk);
}

void drawLeaf(Frame& f) {
    Rgb leaf = f.seed % 3 ? Rgb{74, 150, 72} : Rgb{200, 140, 50};
    double cx = f.w / 2, cy = f.h * 0.45;
    f.c.ellipse(cx, cy, f.w * 0.3, f.h * 0.24, leaf);
    f.c.line(cx - f.w * 0.34, cy + f.h * 0.14, cx + f.w * 0.28, cy - f.h * 0.06, 3, {40, 90, 40});
    for (int k = -2; k <= 2; ++k) {
        double x = cx + k * f.w * 0.09;
        // Vein roots rise 0.03 of the height per step, nearly the slope of the midrib above, so
        // they stay close to it. Changing the midrib's ends means changing this too.
        double y = cy + f.h * 0.04 - k * f.h * 0.03;
        f.c.line(x, y, x + f.w * 0.05, y - f.h * 0.14, 1.5, {40, 90, 40});
        f.c.line(x, y, x + f.w * 0.06, y + f.h * 0.1, 1.5, {40, 90, 40});
    }
}

void drawBottle(Frame& f) {
    double cx = f.w / 2, bw = f.w * 0.2;
    Rgb glass = f.seed % 2 ? Rgb{150, 96, 40} : Rgb{230, 236, 240}; // amber or clear
    shadow(f, cx, bw * 0.7);
    f.c.rect(cx - bw / 2, f.h * 0.32, cx + bw / 2, f.floor, glass);
    // Rounds the shoulder: the ellipse reaches up to 0.26 of the height, overlapping the neck,
    // which ends at 0.3.
    f.c.ellipse(cx, f.h * 0.32, bw / 2, f.h * 0.06, glass);
    f.c.rect(cx - bw / 5, f.h * 0.14, cx + bw / 5, f.h * 0.3, glass);
    f.c.rect(cx - bw / 4, f.h * 0.1, cx + bw / 4, f.h * 0.17, accent(f.seed));  // cap
    f.c.rect(cx - bw / 2 + 4, f.h * 0.48, cx + bw / 2 - 4, f.h * 0.74, kWhite); // label
    f.c.rect(cx - bw / 2 + 4, f.h * 0.48, cx + bw / 2 - 4, f.h * 0.53, accent(f.seed));
    for (int k = 0; k < 3; ++k)
        f.c.line(cx - bw / 2 + 10, f.h * (0.58 + 0.05 * k), cx + bw / 2 - 10 - k * 6,
                 f.h * (0.58 + 0.05 * k), 1.5, kInk);
}

void drawRock(Frame& f) {
    Rgb stone = f.seed % 2 ? Rgb{150, 140, 128} : Rgb{120, 110, 140};
    double cx = f.w / 2, cy = f.floor - f.h * 0.22;
    shadow(f, cx, f.w * 0.28);
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < 9; ++k) {
        double a = k * 2 * 3.14159265 / 9;
        // Shifted seed bits roughen the outline, with r between 0.8 and 1.04. Seed 5 gives
        // remainders 0, 2 and 1 for the first three points, so 0.8, 0.92 and 0.86.
        double r = 0.8 + ((f.seed >> k) % 5) * 0.06;
        pts.emplace_back(cx + std::cos(a) * f.w * 0.26 * r, cy + std::sin(a) * f.h * 0.22 * r);
    }
    f.c.polygon(pts, stone);
    // Points 6 and 7 lie at 240 and 280 degrees, which is the top because y grows downward, so
    // this facet is lightened. Points 1 and 2 are at the lower right and get darkened.
    f.c.polygon({pts[6], pts[7], {cx, cy}}, mix(stone, kWhite, 0.35));
    f.c.polygon({pts[1], pts[2], {cx, cy}}, mix(stone, kInk, 0.3));
    f.c.ellipse(cx + f.w * 0.06, cy - f.h * 0.04, 5, 4, accent(f.seed), 0.9); // crystal fleck
}

void drawMagnet(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.45, r = f.h * 0.26, t = f.h * 0.1;
    Rgb red{210, 50, 44};
    // Stamps 41 overlapping discs along a half circle to make a thick arch. Subtracting the sine
    // bends it upward, and its ends meet the legs at cy.
    for (int k = 0; k <= 40; ++k) {
        double a = 3.14159265 * k / 40;
        f.c.ellipse(cx + std::cos(a) * r, cy - std::sin(a) * r, t / 2, t / 2, red);
    }
    f.c.rect(cx - r - t / 2, cy, cx - r + t / 2, cy + f.h * 0.22, red);
    f.c.rect(cx + r - t / 2, cy, cx + r + t / 2, cy + f.h * 0.22, red);
    f.c.rect(cx - r - t / 2, cy + f.h * 0.22, cx - r + t / 2, cy + f.h * 0.3, {200, 200, 206});
    f.c.rect(cx + r - t / 2, cy + f.h * 0.22, cx + r + t / 2, cy + f.h * 0.3, {200, 200, 206});
    for (int k = 0; k < 6; ++k) // filings
        f.c.line(cx - r + k * r * 0.4, f.floor - 6, cx - r + k * r * 0.4 + 5, f.floor - 10, 1.5,
                 kInk);
}

void drawLens(Frame& f) {
    double cx = f.w * 0.45, cy = f.h * 0.45;
    // The incoming ray is drawn before the glass and the outgoing rays after it, so only the
    // incoming end is veiled by the lens.
    f.c.line(f.w * 0.05, cy, cx, cy, 3, {250, 200, 40});
    f.c.ellipse(cx, cy, f.w * 0.05, f.h * 0.3, kGlass, 0.9);
    f.c.line(cx, cy, f.w * 0.9, cy - f.h * 0.2, 3, {250, 200, 40});
    f.c.line(cx, cy, f.w * 0.9, cy + f.h * 0.2, 3, {250, 200, 40});
    f.c.line(cx, cy - f.h * 0.3, cx, cy + f.h * 0.3, 2, kGlassEdge);
}

void drawGlobe(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.42, r = f.h * 0.3;
    f.c.rect(cx - 4, cy + r, cx + 4, f.floor - 6, {120, 100, 70});
    f.c.rect(cx - f.w * 0.12, f.floor - 6, cx + f.w * 0.12, f.floor, {120, 100, 70});
    f.c.ellipse(cx, cy, r, r, {70, 130, 200});
    // Both land patches stay inside the sphere: the farther one reaches at most about 0.81 of its
    // radius from the centre.
    f.c.ellipse(cx - r * 0.3, cy - r * 0.2, r * 0.35, r * 0.25, {90, 170, 80});
    f.c.ellipse(cx + r * 0.35, cy + r * 0.3, r * 0.25, r * 0.35, {90, 170, 80});
    for (int k = -1; k <= 1; ++k)
        f.c.line(cx - r * 0.95, cy + k * r * 0.5, cx + r * 0.95, cy + k * r * 0.5, 1,
                 {200, 220, 240});
}

// A videocassette with a disc in front: the programs come on tape and disc.
void drawMedia(Frame& f) {
    double x0 = f.w * 0.1, x1 = f.w * 0.62, y0 = f.h * 0.2, y1 = f.h * 0.64;
    f.c.rect(x0 + 4, y0 + 4, x1 + 4, y1 + 4, {120, 120, 130}, 0.4);
    f.c.rect(x0, y0, x1, y1, {40, 40, 46});
    f.c.rect(x0 + 10, y0 + 8, x1 - 10, y0 + (y1 - y0) * 0.4, accent(f.seed));
    for (double cx : {x0 + (x1 - x0) * 0.3, x0 + (x1 - x0) * 0.7}) {
        f.c.ellipse(cx, y0 + (y1 - y0) * 0.72, 11, 11, kWhite);
        f.c.ellipse(cx, y0 + (y1 - y0) * 0.72, 5, 5, {40, 40, 46});
    }
    // The disc's lower edge ends 0.01 of the height above the table edge, because its centre is
    // 0.26 up and its radius 0.25.
    double dx = f.w * 0.7, dy = f.floor - f.h * 0.26, r = f.h * 0.25;
    shadow(f, dx, r * 0.8);
    f.c.ellipse(dx, dy, r, r, {214, 218, 226});
    f.c.ring(dx, dy, r * 0.62, r * 0.62, 6, {240, 200, 226});
    f.c.ring(dx, dy, r * 0.8, r * 0.8, 5, {196, 224, 250});
    f.c.ellipse(dx, dy, r * 0.22, r * 0.22, kGlassEdge);
    f.c.ellipse(dx, dy, r * 0.09, r * 0.09, {236, 242, 248});
    f.c.ring(dx, dy, r, r, 1.5, {150, 156, 166});
}

void drawBox(Frame& f, bool kit) {
    // The depth d shifts the back edges equally right and up, giving a 45 degree slant; the lid
    // and side polygons must use the same value to meet.
    double x0 = f.w * 0.22, x1 = f.w * 0.7, y0 = f.h * 0.3, d = f.w * 0.1;
    Rgb face = kit ? accent(f.seed) : Rgb{206, 170, 120};
    shadow(f, (x0 + x1) / 2 + d / 2, (x1 - x0) * 0.6);
    f.c.rect(x0, y0, x1, f.floor, face);
    f.c.polygon({{x0, y0}, {x0 + d, y0 - d}, {x1 + d, y0 - d}, {x1, y0}}, mix(face, kWhite, 0.3));
    f.c.polygon({{x1, y0}, {x1 + d, y0 - d}, {x1 + d, f.floor - d}, {x1, f.floor}},
                mix(face, kInk, 0.25));
    if (kit) {
        f.c.rect(x0 + 10, y0 + 10, x1 - 10, y0 + 30, kWhite);
        f.c.ellipse((x0 + x1) / 2, (y0 + f.floor) / 2 + 12, 14, 14, kWhite);
    } else {
        f.c.rect(x0, y0 + (f.floor - y0) * 0.45, x1, y0 + (f.floor - y0) * 0.55, {180, 140, 90});
    }
}

// Drawing takes only a Frame, so this and drawKit fix the flag for the table.
void drawBoxPlain(Frame& f) {
    drawBox(f, false);
}

void drawKit(Frame& f) {
    drawBox(f, true);
}

// The table is built on first use and shared by kinds, knows and draw, so they agree on which
// names exist.
const std::map<std::string, Drawing>& drawings() {
    static const std::map<std::string, Drawing> table = [] {
        std::map<std::string, Drawing> t = {
            {"beaker", drawBeaker},
            {"bottle", drawBottle},
            {"box", drawBoxPlain},
            {"cylinder", drawCylinder},
            {"fish", drawFish},
            {"flask", drawFlask},
            {"frog", drawFrog},
            {"globe", drawGlobe},
            {"kit", drawKit},
            {"leaf", drawLeaf},
            {"lens", drawLens},
            {"magnet", drawMagnet},
            {"media", drawMedia},
            {"microscope", drawMicroscope},
            {"rock", drawRock},
            {"slide", drawSlide},
            {"testtube", drawTestTubes},
        };
        // emplace leaves an existing entry alone, so a product drawing cannot replace a built-in
        // one of the same name.
        for (const auto& [name, draw] : productDrawings())
            t.emplace(name, draw);
        return t;
    }();
    return table;
}

// mgr must stay the first member: libjpeg holds a pointer to it, and onJpegError casts that
// pointer back to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires error_exit not to return, and its default ends the process. This saves the
// message first, then jumps back into compress.
void onJpegError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Compresses the raster; kept free of C++ objects with destructors between
// setjmp and the library calls, which may jump back.
bool compress(const Canvas& canvas, const std::vector<std::string>& comments,
              std::vector<uint8_t>& out, std::string& error) {
    jpeg_compress_struct cinfo{};
    JpegError err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    cinfo.err = jpeg_std_error(&err.mgr);
    // Must follow jpeg_std_error, which fills in the default handlers and would overwrite this
    // one.
    err.mgr.error_exit = onJpegError;
    // setjmp returns 0 at first and 1 after a library error. It has to be armed before
    // jpeg_create_compress, which can itself fail.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        error = err.message;
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(canvas.width());
    cinfo.image_height = static_cast<JDIMENSION>(canvas.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Reads in_color_space to choose its defaults, so the input format is set before it, and the
    // quality after it, or the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 80, TRUE);
    cinfo.write_JFIF_header = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg accepts extra markers only after jpeg_start_compress and before the first scanline.
    for (const auto& c : comments)
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(c.data()),
                          static_cast<unsigned int>(c.size()));
    const auto& rgb = canvas.rgb();
    const size_t stride = static_cast<size_t>(canvas.width()) * 3;
    // jpeg_write_scanlines advances next_scanline itself. Rows are packed at three bytes a pixel,
    // so at width 200 row 2 starts at byte 1200.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Flushes the remaining data and sets the final buffer and size, so the copy into out must
    // come after it.
    jpeg_finish_compress(&cinfo);
    out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return true;
}

} // namespace

// Names come out in sorted order, since they are copied from a std::map, and the list is built
// once.
const std::vector<std::string>& PictureGenerator::kinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, draw] : drawings())
            n.push_back(name);
        return n;
    }();
    return names;
}

bool PictureGenerator::knows(const std::string& kind) {
    return drawings().count(kind) > 0;
}

// Returns the JPEG bytes, or nullopt with error set for an unknown kind, an overlong caption or a
// libjpeg failure.
std::optional<std::vector<uint8_t>> PictureGenerator::draw(const TreePicture& picture,
                                                           std::string& error) const {
    auto it = drawings().find(picture.kind);
    if (it == drawings().end()) {
        error = "no drawing of the kind \"" + picture.kind + "\"";
        return std::nullopt;
    }
    Canvas canvas(picture.width, picture.height);
    canvas.background({236, 242, 248}, kWhite);
    // The last value is the table line the products stand on: a height of 200 puts it at y = 164.
    Frame frame{canvas, picture.seed, static_cast<double>(picture.width),
                static_cast<double>(picture.height), picture.height * 0.82};
    canvas.rect(0, frame.floor, picture.width, picture.height, {226, 230, 234}); // table top
    it->second(frame);
    std::vector<std::string> comments;
    for (const auto& c : picture.captions) {
        std::string text = catalog::formatCaptionComment({c.x, c.y, c.text});
        // A marker's 16-bit length counts its own two bytes, leaving 65535 - 2 = 65533 for text.
        // The formatted comment is measured, not the bare caption, and one overlong caption fails
        // the whole picture.
        if (text.size() > 65533) {
            error = "a caption is too long for a comment marker";
            return std::nullopt;
        }
        comments.push_back(std::move(text));
    }
    std::vector<uint8_t> jpeg;
    if (!compress(canvas, comments, jpeg, error))
        return std::nullopt;
    return jpeg;
}

} // namespace kv::build
