/*
 * Paints a small picture for each kind of product and offers the drawings through one table from
 * kind name to function. A drawing receives a Frame, places its shapes at fractions of f.w and
 * f.h, and stands them on f.floor; y grows downward, so subtracting moves a point up. Later shapes
 * cover earlier ones, so the order of calls is part of the picture. Colours, and in some drawings
 * positions, are derived from f.seed, and nothing is kept from one drawing to the next. Pieces
 * that several drawings need, such as the frog, the jar, the tray or the stand, are helper
 * functions defined before their first use.
 */
#include "catalogfile/PictureDrawings.h"

namespace kv::build::picture {

namespace {

using Pts = std::vector<std::pair<double, double>>;

// Materials that several drawings share, so that metal or wood looks alike throughout the catalog.
// Changing one recolours whatever uses it; a colour that belongs to one object is written in place
// in its drawing.
constexpr Rgb kMetal{176, 182, 190};
constexpr Rgb kDarkMetal{88, 94, 104};
constexpr Rgb kWood{176, 128, 80};
constexpr Rgb kPaper{250, 248, 238};
constexpr Rgb kPorcelain{244, 242, 236};
constexpr Rgb kBone{236, 226, 200};
constexpr Rgb kRubber{58, 58, 62};
constexpr Rgb kFlame{250, 170, 40};
constexpr Rgb kBlueFlame{90, 130, 240};
constexpr Rgb kPlant{70, 150, 70};
constexpr Rgb kDarkPlant{40, 100, 44};

// A leaf from (x0, y0) to (x1, y1), widest in the middle.
void leaf(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgb col) {
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // A leaf of no length has no direction, and the lines below divide by len. Returning here
    // draws nothing instead of feeding NaN coordinates to the polygon.
    if (len <= 0)
        return;
    // (nx, ny) is the leaf's direction turned by a quarter and scaled to half the width. A leaf
    // from (0, 0) to (10, 0) of width 4 gives dx 10, dy 0, len 10, so the offset is (0, 2): two
    // units to either side of the axis.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Pts pts;
    // The first edge runs from base to tip. The sine is 0 at both ends and 1 at k = 4, which gives
    // the pointed ends and the widest place in the middle.
    for (int k = 0; k <= 8; ++k) {
        double t = k / 8.0, s = std::sin(t * kPi);
        pts.emplace_back(x0 + dx * t + nx * s, y0 + dy * t + ny * s);
    }
    // The second edge runs back from tip to base on the other side, so the points go once around
    // the leaf. It covers k = 7 to 1 because both ends are already in the list: 9 + 7 = 16 points
    // without a repeat.
    for (int k = 7; k >= 1; --k) {
        double t = k / 8.0, s = std::sin(t * kPi);
        pts.emplace_back(x0 + dx * t - nx * s, y0 + dy * t - ny * s);
    }
    c.polygon(pts, col);
    // The midrib is drawn after the fill, which would hide it, and ends at nine tenths of the
    // length so the tip stays clean.
    c.line(x0, y0, x0 + dx * 0.9, y0 + dy * 0.9, 1, mix(col, kInk, 0.4));
}

// A frog seen from above, s its body length.
void frogFromAbove(Canvas& c, double cx, double cy, double s, Rgb skin) {
    // The limbs are mirrored by side and drawn before the trunk, whose ellipse then hides their
    // inner ends. The hind leg is two lines meeting at the knee. The front foot ends at (0.38 s,
    // -0.3 s) and the hind foot at (0.3 s, 0.7 s) from the centre; drawTray sticks its pins at
    // these same fractions, so change both together.
    for (int side : {-1, 1}) {
        c.line(cx + side * s * 0.15, cy + s * 0.25, cx + side * s * 0.45, cy + s * 0.45, s * 0.1,
               skin);
        c.line(cx + side * s * 0.45, cy + s * 0.45, cx + side * s * 0.3, cy + s * 0.7, s * 0.08,
               skin);
        c.line(cx + side * s * 0.15, cy - s * 0.12, cx + side * s * 0.38, cy - s * 0.3, s * 0.07,
               skin);
    }
    // The figure is not centred on cy. The head reaches 0.28 + 0.13 = 0.41 s above it and the hind
    // feet 0.7 s below, so with s = 100 a caller needs about 41 units above and a little over 70
    // below.
    c.ellipse(cx, cy + s * 0.05, s * 0.22, s * 0.33, skin);
    c.ellipse(cx, cy - s * 0.28, s * 0.16, s * 0.13, skin);
    c.ellipse(cx - s * 0.08, cy - s * 0.34, s * 0.04, s * 0.04, kInk);
    c.ellipse(cx + s * 0.08, cy - s * 0.34, s * 0.04, s * 0.04, kInk);
}

// A plant in a clay pot standing on the table at cx.
void pottedPlant(Frame& f, double cx, double scale) {
    // scale shrinks the pot, stem and leaves together about the point (cx, f.floor), so a smaller
    // plant still stands on the table. drawGrowLight uses this to fit two plants under its lamp.
    double potTop = f.floor - f.h * 0.22 * scale, pw = f.w * 0.11 * scale;
    shadow(f, cx, pw * 1.2);
    double stemTop = potTop - f.h * 0.42 * scale;
    f.c.line(cx, potTop, cx, stemTop, 3, kDarkPlant);
    // Leaves alternate, the even ones to the left, and get shorter going up: 0.16, 0.135, 0.11 and
    // 0.085 of the width before scaling. They sit at 0.25, 0.47, 0.69 and 0.91 of the stem. A
    // fifth would land at 1.13, above the stem's end, so more leaves need a smaller step.
    for (int k = 0; k < 4; ++k) {
        double y = potTop - (potTop - stemTop) * (0.25 + 0.22 * k);
        int side = k % 2 ? 1 : -1;
        double len = f.w * (0.16 - 0.025 * k) * scale;
        leaf(f.c, cx, y, cx + side * len, y - len * 0.45, len * 0.5, k % 2 ? kPlant : kDarkPlant);
    }
    // The top leaf starts 6 units below the stem's end, so the two overlap and no gap shows
    // between them.
    leaf(f.c, cx, stemTop + 6, cx + 2, stemTop - f.h * 0.08 * scale, f.w * 0.05 * scale, kPlant);
    Rgb clay{196, 110, 70};
    f.c.polygon({{cx - pw, potTop},
                 {cx + pw, potTop},
                 {cx + pw * 0.75, f.floor},
                 {cx - pw * 0.75, f.floor}},
                clay);
    // The rim comes last: it reaches from 4 above potTop to 5 below it and hides the joint where
    // the stem enters the pot.
    f.c.rect(cx - pw * 1.1, potTop - 4, cx + pw * 1.1, potTop + 5, mix(clay, kInk, 0.15));
}

// A closed glass-stoppered bottle, for reuse by kits and shelves.
void smallBottle(Canvas& c, double cx, double bottom, double w, double h, Rgb glass, Rgb cap) {
    // bottom is the y of the base and h the height to the end of the neck; the cap rises 3 units
    // beyond that. The body takes the lower three quarters. With w = 20 and h = 40, as drawKitBox
    // asks, the body is 20 by 30, the neck 10 wide, and the label is inset by 2 on both sides.
    c.rect(cx - w / 2, bottom - h * 0.75, cx + w / 2, bottom, glass);
    c.rect(cx - w / 4, bottom - h, cx + w / 4, bottom - h * 0.75, glass);
    c.rect(cx - w / 3, bottom - h - 3, cx + w / 3, bottom - h * 0.85, cap);
    c.rect(cx - w / 2 + 2, bottom - h * 0.55, cx + w / 2 - 2, bottom - h * 0.2, kWhite);
}

// --- glassware and labware -------------------------------------------------

void drawPetri(Frame& f) {
    double rx = f.w * 0.28, ry = f.h * 0.1;
    shadow(f, f.w * 0.48, rx);
    // The upper dish (k = 1) is drawn first so that the lower, nearer one covers it where they
    // overlap. Each is a short cylinder: a bottom ellipse 8 units down, a band joining it to the
    // top, and the agar as the top ellipse.
    for (int k = 1; k >= 0; --k) {
        double cx = f.w * (0.46 + 0.08 * k), cy = f.floor - ry - 8 - k * f.h * 0.3;
        f.c.ellipse(cx, cy + 8, rx, ry, kGlassEdge);
        f.c.rect(cx - rx, cy, cx + rx, cy + 8, kGlass);
        f.c.ellipse(cx, cy, rx, ry, {238, 222, 150});
        for (int n = 0; n < 5; ++n) { // colonies
            // The shift is at most 4 * 3 + 1 = 13, so each colony of a dish reads other low bits
            // of the seed. The colony's place, size and the dish's look thus repeat for the same
            // seed.
            uint32_t s = f.seed >> (n * 3 + k);
            // The remainder becomes a double before 5 is taken off, because s is unsigned and 0 -
            // 5 would wrap to a huge number. Offsets reach at most 5/7 of rx and 3/5 of ry; 0.51 +
            // 0.36 is below 1, so even the extreme centre lies inside the dish.
            f.c.ellipse(cx + (static_cast<double>(s % 11) - 5) * rx / 7,
                        cy + (static_cast<double>((s >> 4) % 7) - 3) * ry / 5, 3 + s % 3, 2 + s % 2,
                        n % 2 ? Rgb{250, 250, 240} : accent(f.seed + k));
        }
        // The rim and side walls are traced after the agar and colonies, so a colony near the edge
        // does not break the outline.
        f.c.ring(cx, cy, rx, ry, 2, kGlassEdge);
        f.c.line(cx - rx, cy, cx - rx, cy + 8, 2, kGlassEdge);
        f.c.line(cx + rx, cy, cx + rx, cy + 8, 2, kGlassEdge);
    }
}

// The beaker is painted before the funnel because the funnel's stem hangs into it: the stem ends
// at 0.72 of the height while the beaker's rim is at 0.6. Moving either one needs the other
// checked, or the stem no longer reaches inside.
void drawFunnel(Frame& f) {
    double cx = f.w / 2, top = f.h * 0.12, rx = f.w * 0.2, neck = f.h * 0.46;
    double bw = f.w * 0.14, bTop = f.h * 0.6;
    shadow(f, cx, bw * 1.2);
    f.c.rect(cx - bw, bTop, cx + bw, f.floor, kGlass, 0.9); // beaker below
    f.c.rect(cx - bw + 3, f.floor - (f.floor - bTop) * 0.35, cx + bw - 3, f.floor - 2,
             accent(f.seed), 0.7);
    f.c.outline({{cx - bw, bTop}, {cx - bw, f.floor}, {cx + bw, f.floor}, {cx + bw, bTop}}, 2.5,
                kGlassEdge, false);
    f.c.polygon({{cx - rx, top}, {cx + rx, top}, {cx + 4, neck}, {cx - 4, neck}}, kGlass, 0.95);
    f.c.polygon({{cx - rx * 0.7, top + 4}, {cx + rx * 0.7, top + 4}, {cx, neck - 6}}, kWhite,
                0.9); // filter paper
    // The two sides are traced as separate open paths, from the rim through the neck to the stem's
    // end. The final false keeps a path open; closing it would draw a line from the stem back up
    // to the rim.
    f.c.outline({{cx - rx, top}, {cx - 4, neck}, {cx - 3, f.h * 0.72}}, 2.5, kGlassEdge, false);
    f.c.outline({{cx + rx, top}, {cx + 4, neck}, {cx + 3, f.h * 0.72}}, 2.5, kGlassEdge, false);
    f.c.ring(cx, top, rx, f.h * 0.03, 2, kGlassEdge);
}

// top is the level of the rim. It is set from the floor upward, so the lowest point of the bowl,
// top + ry, ends 2 units above the table whatever the frame's height.
void drawDish(Frame& f) {
    double cx = f.w / 2, rx = f.w * 0.3, ry = f.h * 0.22, top = f.floor - ry - 2;
    shadow(f, cx, rx * 0.8);
    Pts bowl;
    // Angles from 0 to pi have a positive sine, which with y growing downward gives the lower half
    // of an ellipse. The polygon closes itself across the rim, and the ellipse after it turns that
    // straight edge into a round opening.
    for (int k = 0; k <= 24; ++k) {
        double a = kPi * k / 24;
        bowl.emplace_back(cx + std::cos(a) * rx, top + std::sin(a) * ry);
    }
    f.c.polygon(bowl, kPorcelain);
    f.c.ellipse(cx, top, rx, f.h * 0.06, mix(kPorcelain, kInk, 0.12));
    f.c.ellipse(cx, top + 2, rx * 0.8, f.h * 0.04, accent(f.seed), 0.5); // residue
    f.c.ring(cx, top, rx, f.h * 0.06, 2, {150, 150, 146});
    f.c.arc(cx, top, rx, ry, 0, kPi, 2, {150, 150, 146});
    f.c.polygon({{cx - rx - 10, top - 3}, {cx - rx + 4, top - 5}, {cx - rx + 4, top + 4}},
                kPorcelain); // spout
}

// tw and bw are half widths at the mouth and the base. The outline is left open at the top, since
// the darker ellipse drawn next shows the mouth and a straight line across it would be wrong.
void drawCrucible(Frame& f) {
    double cx = f.w * 0.42, top = f.h * 0.36, tw = f.w * 0.16, bw = f.w * 0.1;
    shadow(f, cx, tw);
    f.c.polygon({{cx - tw, top}, {cx + tw, top}, {cx + bw, f.floor}, {cx - bw, f.floor}},
                kPorcelain);
    f.c.outline({{cx - tw, top}, {cx - bw, f.floor}, {cx + bw, f.floor}, {cx + tw, top}}, 2,
                {150, 150, 146}, false);
    f.c.ellipse(cx, top, tw, f.h * 0.04, mix(kPorcelain, kInk, 0.25));
    // The lid's centre lies its own half height, 0.05 of the frame, above the floor, so its lower
    // edge touches the table. It is 1.05 times as wide as the mouth, enough to look as if it
    // covers it.
    double lx = f.w * 0.72, ly = f.floor - f.h * 0.05; // the lid beside it
    shadow(f, lx, tw * 0.9);
    f.c.ellipse(lx, ly, tw * 1.05, f.h * 0.05, kPorcelain);
    f.c.ring(lx, ly, tw * 1.05, f.h * 0.05, 2, {150, 150, 146});
    f.c.ellipse(lx, ly - 5, tw * 0.3, f.h * 0.03, mix(kPorcelain, kInk, 0.15));
}

// Two pipettes in one loop: the first has a bulb and a single mark, the second a fine scale. Both
// share the shaft, tip and filler bulb, which is why only the middle part is in the branches.
void drawPipette(Frame& f) {
    for (int k = 0; k < 2; ++k) {
        double cx = f.w * (0.38 + 0.22 * k), top = f.h * (0.06 + 0.06 * k), tip = f.floor - 6;
        f.c.line(cx, top, cx, tip - 8, 5, kGlass);
        f.c.line(cx, tip - 8, cx, tip, 2, kGlass);
        if (k == 0) {
            f.c.ellipse(cx, (top + tip) / 2, 9, f.h * 0.1, kGlass);
            f.c.ellipse(cx, (top + tip) / 2 + 6, 8, f.h * 0.07, accent(f.seed), 0.6);
            f.c.line(cx - 5, top + 20, cx + 5, top + 20, 1.5, kInk); // the mark
        } else {
            f.c.line(cx, f.h * 0.5, cx, tip - 8, 3, accent(f.seed + 1));
            // Ten marks, 8 units apart. Those at t = 0 and t = 5 extend 4 units past the centre
            // line and the others stop at it, so every fifth one is longer.
            for (int t = 0; t < 10; ++t)
                f.c.line(cx - 3, top + 12 + t * 8, cx + (t % 5 ? 0 : 4), top + 12 + t * 8, 1, kInk);
        }
        f.c.ellipse(cx, top + 4, 6, 11, {200, 60, 50}); // the filler bulb
    }
    // The drop belongs to the second pipette: 0.6 is its centre, 0.38 + 0.22, and the colour uses
    // the same seed + 1 as the column inside it. Move or recolour the two together.
    f.c.ellipse(f.w * 0.6, f.floor + 6, 3, 4, accent(f.seed + 1)); // a drop
}

// The base, rod and rounded top shared by drawBuret and drawStand, drawn before whatever is
// clamped to the rod. The base spreads 0.18 of the width to either side, so rodX has to be at
// least that far from the frame's edges; the callers use 0.3 and 0.32.
void supportStand(Frame& f, double rodX, double top) {
    f.c.rect(rodX - f.w * 0.18, f.floor - 8, rodX + f.w * 0.18, f.floor, kDarkMetal);
    f.c.line(rodX, f.floor - 6, rodX, top, 5, kMetal);
    f.c.ellipse(rodX, top, 3, 3, kMetal);
}

// The positions hang on two values: rod, where the stand is, and bx, the axis of the tube. The
// clamp arm joins them at 0.3 of the height, and the jaws are centred on that same height.
void drawBuret(Frame& f) {
    double rod = f.w * 0.3, bx = f.w * 0.55, top = f.h * 0.06, cock = f.h * 0.6;
    supportStand(f, rod, top);
    f.c.line(rod, f.h * 0.3, bx, f.h * 0.3, 4, kDarkMetal); // clamp arm
    f.c.rect(bx - 5, top, bx + 5, cock, kGlass);
    f.c.rect(bx - 4, f.h * 0.25, bx + 4, cock, accent(f.seed), 0.6);
    // Twelve marks spaced at a thirteenth of the tube's length, starting 6 units down. With f.h =
    // 200 the tube runs from 12 to 120, the step is about 8.3, and the last mark is near 109,
    // still above the stopcock.
    for (int t = 0; t < 12; ++t)
        f.c.line(bx - 5, top + 6 + t * (cock - top) / 13, bx - 1, top + 6 + t * (cock - top) / 13,
                 1, kInk);
    f.c.rect(bx - 9, f.h * 0.28, bx + 9, f.h * 0.32, {220, 90, 60}); // clamp jaws
    f.c.line(bx - 10, cock + 2, bx + 10, cock + 2, 4, kDarkMetal);   // stopcock
    f.c.line(bx, cock, bx, cock + 12, 2, kGlassEdge);
    double fb = f.floor - 8;
    f.c.polygon({{bx - 3, cock + 16}, {bx + 3, cock + 16}, {bx + 18, fb}, {bx - 18, fb}}, kGlass);
    // The liquid's half widths, 12 and 17, are fixed to fit the flask, which widens from 3 to 18.
    // They stay within its walls as long as the flask is at least 20 units tall; a much lower
    // frame would push the liquid outside.
    f.c.polygon({{bx - 12, fb - 8}, {bx + 12, fb - 8}, {bx + 17, fb - 1}, {bx - 17, fb - 1}},
                {240, 150, 200}, 0.8); // titrated to the end point
}

void drawRod(Frame& f) {
    shadow(f, f.w / 2, f.w * 0.32);
    // Rods and tubes alternate. A line in the edge colour is covered by a narrower one, which
    // leaves a border on both sides: (7 - 4) / 2 = 1.5 units for a tube and (4 - 2) / 2 = 1 for a
    // rod. The order of the two lines makes the border.
    for (int k = 0; k < 6; ++k) {
        double y0 = f.floor - 6 - k * 5, y1 = f.h * 0.18 + k * 6;
        double x0 = f.w * (0.14 + 0.03 * k), x1 = f.w * (0.8 + 0.02 * k);
        bool tube = k % 2 == 1;
        f.c.line(x0, y0, x1, y1, tube ? 7 : 4, kGlassEdge);
        f.c.line(x0, y0, x1, y1, tube ? 4 : 2, tube ? kWhite : kGlass);
    }
}

void drawStopper(Frame& f) {
    Rgb rubber = f.seed % 2 ? Rgb{70, 70, 74} : Rgb{190, 80, 60};
    double x = f.w * 0.1;
    // Sizes grow to the right, and x carries the left edge of the next stopper. The last one ends
    // at 0.1 + 0.616 + 3 * 0.04 = 0.836 of the width. A fifth at the same growth would end near
    // 1.12, outside the frame.
    for (int k = 0; k < 4; ++k) {
        double top = f.w * (0.05 + 0.018 * k), bottom = top * 0.72, hgt = f.h * (0.12 + 0.04 * k);
        double cx = x + top, cy = f.floor - hgt;
        shadow(f, cx, top);
        f.c.polygon(
            {{cx - top, cy}, {cx + top, cy}, {cx + bottom, f.floor}, {cx - bottom, f.floor}},
            rubber);
        f.c.ellipse(cx, cy, top, f.h * 0.035, mix(rubber, kWhite, 0.25));
        // k % 3 is the number of holes: 0, 1, 2 and 0 again. Holes are spread evenly about the
        // centre: one sits at 0, two at -0.3 and +0.3 of top. Dividing by 2.0 matters, because the
        // integer 1 / 2 would be 0 and shift the pair to the right.
        for (int hole = 0; hole < k % 3; ++hole) // one- and two-hole stoppers
            f.c.ellipse(cx + (hole - (k % 3 - 1) / 2.0) * top * 0.6, cy, 2.5, 1.5, kInk);
        // The stopper with k = 2 has two holes, and the tube's x, 0.3 of top left of the centre,
        // is that of the left one. If the spacing of the holes changes, this has to follow.
        if (k == 2) // a glass tube through one
            f.c.line(cx - top * 0.3, cy, cx - top * 0.3, cy - f.h * 0.3, 4, kGlassEdge);
        x += top * 2 + f.w * 0.04;
    }
}

// The body, its rounded shoulder and the water are laid down first, and the label after them so
// the water does not tint it. The spout is an open path that starts in the cap, rises, and bends
// down to the right.
void drawWashBottle(Frame& f) {
    double cx = f.w * 0.45, bw = f.w * 0.13, top = f.h * 0.36;
    shadow(f, cx, bw);
    f.c.rect(cx - bw, top + 10, cx + bw, f.floor, {236, 240, 236});
    f.c.ellipse(cx, top + 10, bw, 10, {236, 240, 236});
    f.c.rect(cx - bw + 2, f.h * 0.55, cx + bw - 2, f.floor - 2, {190, 220, 240}, 0.6);
    f.c.rect(cx - bw * 0.45, top - 8, cx + bw * 0.45, top + 4, accent(f.seed));
    f.c.outline(
        {{cx, top - 8}, {cx, top - 24}, {cx + f.w * 0.2, top - 10}, {cx + f.w * 0.24, top - 2}}, 3,
        {230, 230, 224}, false);
    f.c.rect(cx - bw + 5, f.h * 0.6, cx + bw - 5, f.h * 0.7, kWhite); // label
    f.c.line(cx - bw + 8, f.h * 0.65, cx + bw - 8, f.h * 0.65, 1.5, accent(f.seed));
}

void drawDropper(Frame& f) {
    // The middle bottle is brown glass and stands 8 units shorter. Its liquid is laid on at 0.25
    // instead of 0.7, so the brown still dominates and the contents show as a faint tint.
    for (int k = 0; k < 3; ++k) {
        double cx = f.w * (0.3 + 0.2 * k), bw = f.w * 0.1, top = f.h * 0.42 + (k % 2) * 8;
        Rgb glass = k == 1 ? Rgb{150, 96, 40} : Rgb{226, 234, 238};
        shadow(f, cx, bw * 0.7);
        f.c.rect(cx - bw / 2, top, cx + bw / 2, f.floor, glass);
        f.c.rect(cx - bw / 2 + 2, top + (f.floor - top) * 0.3, cx + bw / 2 - 2, f.floor - 2,
                 accent(f.seed + k), k == 1 ? 0.25 : 0.7);
        f.c.rect(cx - bw / 4, top - 8, cx + bw / 4, top, kRubber); // cap
        f.c.ellipse(cx, top - 16, bw / 4, 10, kRubber);            // bulb
        f.c.rect(cx - bw / 2 + 2, top + 8, cx + bw / 2 - 2, top + 20, kWhite);
    }
}

// The empty vessel for drawJar and drawSpecimen. jw is half the width, and top is where the glass
// begins; the lid takes another 12 units above it, so top must leave that room. Callers add the
// label or the animal afterwards, since the glass and fluid drawn here would cover them.
void jarShape(Frame& f, double cx, double jw, double top, Rgb fluid) {
    shadow(f, cx, jw);
    f.c.rect(cx - jw, top, cx + jw, f.floor, kGlass, 0.9);
    f.c.rect(cx - jw + 3, top + 10, cx + jw - 3, f.floor - 3, fluid, 0.55);
    f.c.rect(cx - jw - 2, top - 12, cx + jw + 2, top, accent(f.seed)); // lid
    f.c.line(cx - jw, top, cx - jw, f.floor, 2, kGlassEdge);
    f.c.line(cx + jw, top, cx + jw, f.floor, 2, kGlassEdge);
}

void drawJar(Frame& f) {
    double cx = f.w / 2, jw = f.w * 0.18;
    jarShape(f, cx, jw, f.h * 0.28, {200, 226, 240});
    // The label is placed by fractions of the frame's height and its written lines lie within it,
    // at 0.56 and 0.61 between 0.5 and 0.66. The second line stops 8 units earlier, so it reads as
    // the end of a text.
    f.c.rect(cx - jw + 8, f.h * 0.5, cx + jw - 8, f.h * 0.66, kWhite);
    f.c.line(cx - jw + 12, f.h * 0.56, cx + jw - 16, f.h * 0.56, 1.5, kInk);
    f.c.line(cx - jw + 12, f.h * 0.61, cx + jw - 24, f.h * 0.61, 1.5, kInk);
}

void drawSpecimen(Frame& f) {
    double cx = f.w / 2, jw = f.w * 0.2, top = f.h * 0.2;
    jarShape(f, cx, jw, top, {232, 228, 170});
    Rgb skin = f.seed % 2 ? Rgb{120, 150, 90} : Rgb{150, 140, 100};
    // The frog is sized from the jar's inner height, so a taller jar holds a larger one. With a
    // height of 150, s is 93, and the figure reaches about 38 units above its centre and 65 below.
    frogFromAbove(f.c, cx, (top + f.floor) / 2 + 4, (f.floor - top) * 0.62, skin);
    // A thin layer of glass over the frog makes it look as if it lies in the fluid. It has to come
    // last: jarShape has painted the fluid already, and the frog on top of that would seem to be
    // in front of the jar.
    f.c.rect(cx - jw + 4, top + 10, cx + jw - 4, f.floor - 3, kGlass, 0.18);
}

void drawCondenser(Frame& f) {
    double x0 = f.w * 0.15, y0 = f.h * 0.2, x1 = f.w * 0.85, y1 = f.h * 0.62;
    f.c.line(x0 - 14, y0 - 8, x1 + 14, y1 + 8, 4, kGlassEdge); // inner tube
    // The jacket is a wide line in the edge colour with a narrower one over it, leaving (22 - 18)
    // / 2 = 2 units of glass on both sides.
    f.c.line(x0, y0, x1, y1, 22, kGlassEdge);
    f.c.line(x0, y0, x1, y1, 18, {196, 226, 246});
    // The jacket has just covered the inner tube, so it is drawn again, one unit narrower than
    // before. Where it sticks out at the ends, the first line still shows as a thin border around
    // it.
    f.c.line(x0 - 14, y0 - 8, x1 + 14, y1 + 8, 3, kGlass);
    f.c.line(x0 + 20, y0 + 12, x0 + 30, y0 + 34, 6, kGlassEdge); // water arms
    f.c.line(x1 - 30, y1 - 18, x1 - 20, y1 - 40, 6, kGlassEdge);
    // The drip tube starts at the inner tube's lower end, x1 + 14 and y1 + 8, and the drop hangs
    // at its foot. These three use the same offset and have to move together.
    f.c.line(x1 + 14, y1 + 8, x1 + 14, f.floor - 10, 3, kGlassEdge);
    f.c.ellipse(x1 + 14, f.floor - 8, 3, 4, accent(f.seed));
    f.c.ellipse(x0 + 20, y0 + 8, 4, 4, kWhite, 0.6); // a bubble of cooling water
}

void drawGauze(Frame& f) {
    // sk slants the square: the back edge is shifted right by sk and the front edge left by sk,
    // which makes it look as if it lies on the table.
    double x0 = f.w * 0.18, x1 = f.w * 0.82, y0 = f.h * 0.5, y1 = f.floor - 4, sk = f.w * 0.08;
    Pts sq{{x0 + sk, y0}, {x1 + sk, y0}, {x1 - sk, y1}, {x0 - sk, y1}};
    f.c.polygon(sq, {140, 146, 154});
    // Eleven wires each way, with the border left to the outline below. A wire running to the
    // front keeps its share t of the width at both ends. A crosswise wire shifts left by 2 * sk *
    // t as it comes forward, so its ends stay on the slanted sides.
    for (int k = 1; k < 12; ++k) {
        double t = k / 12.0;
        f.c.line(x0 + sk + (x1 - x0) * t, y0, x0 - sk + (x1 - x0) * t, y1, 1, {90, 96, 104});
        f.c.line(x0 + sk - 2 * sk * t, y0 + (y1 - y0) * t, x1 + sk - 2 * sk * t, y0 + (y1 - y0) * t,
                 1, {90, 96, 104});
    }
    f.c.ellipse((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) * 0.22, (y1 - y0) * 0.32, kPorcelain);
    f.c.outline(sq, 2, kDarkMetal);
    // a clay triangle behind
    double tx = f.w * 0.5, ty = f.h * 0.28, r = f.w * 0.16;
    Pts tri{{tx - r, ty + r * 0.35}, {tx + r, ty + r * 0.35}, {tx, ty - r * 0.4}};
    // (k + 1) % 3 joins the last corner to the first, closing the triangle. The clay sleeve covers
    // the side from 0.2 to 0.8 of its length, so bare wire shows at the corners.
    for (size_t k = 0; k < 3; ++k) {
        auto a = tri[k], b = tri[(k + 1) % 3];
        f.c.line(a.first, a.second, b.first, b.second, 2, kDarkMetal);
        f.c.line(a.first + (b.first - a.first) * 0.2, a.second + (b.second - a.second) * 0.2,
                 a.first + (b.first - a.first) * 0.8, a.second + (b.second - a.second) * 0.8, 6,
                 kPorcelain);
    }
}

void drawStand(Frame& f) {
    double rod = f.w * 0.32, top = f.h * 0.08;
    supportStand(f, rod, top);
    double ry = f.h * 0.52;
    // The arm is as long as it has to be to touch the ring: the ring's centre is 0.26 of the width
    // from the rod and its radius 0.12, which leaves 0.14.
    f.c.line(rod, ry, rod + f.w * 0.14, ry, 4, kDarkMetal);
    f.c.ring(rod + f.w * 0.26, ry, f.w * 0.12, f.h * 0.04, 3, kDarkMetal); // support ring
    double cy = f.h * 0.22;
    f.c.rect(rod - 6, cy - 6, rod + 6, cy + 6, kDarkMetal); // clamp holder
    f.c.line(rod, cy, rod + f.w * 0.3, cy, 4, kMetal);
    // A range of angles around pi draws the left side of an ellipse, and one around 0 the right
    // side, as in the next line. The coloured block is painted over both, so the jaws seem to grip
    // it.
    f.c.arc(rod + f.w * 0.36, cy, 12, 10, kPi * 0.6, kPi * 1.4, 4, kDarkMetal); // jaws
    f.c.arc(rod + f.w * 0.32, cy, 12, 10, -kPi * 0.4, kPi * 0.4, 4, kDarkMetal);
    f.c.rect(rod + f.w * 0.31, cy - 8, rod + f.w * 0.37, cy + 8, accent(f.seed), 0.9);
    f.c.line(rod + 6, cy + 8, rod + 14, cy + 16, 3, kDarkMetal); // thumbscrew
}

void drawTongs(Frame& f) {
    double px = f.w * 0.52, py = f.h * 0.45;
    shadow(f, f.w * 0.5, f.w * 0.34);
    // Both arms run through the pivot at (px, py): handles to the lower left, jaws to the upper
    // right. The pivot's disc comes after them and hides the place where the four lines meet.
    f.c.line(f.w * 0.12, f.floor - 10, px, py, 5, kMetal);
    f.c.line(f.w * 0.16, f.floor + 2, px, py, 5, kMetal);
    f.c.line(px, py, f.w * 0.8, f.h * 0.2, 5, kMetal);
    f.c.line(px, py, f.w * 0.86, f.h * 0.3, 5, kMetal);
    f.c.arc(f.w * 0.83, f.h * 0.25, 8, 7, -kPi / 2, kPi / 2, 3, kMetal);
    f.c.ellipse(px, py, 5, 5, kDarkMetal);
    double cx = f.w * 0.88, top = f.h * 0.12; // the crucible it holds
    f.c.polygon({{cx - 12, top}, {cx + 12, top}, {cx + 8, top + 24}, {cx - 8, top + 24}},
                kPorcelain);
}

// cx is the middle of the flame, base the y of its foot and h its height. With h = 100 the outer
// flame is 36 wide, and the inner cone 16 wide and 45 high. The flat ellipse rounds the foot, and
// the inner cone is laid over it so it stays bright. The caller chooses both colours.
void flame(Canvas& c, double cx, double base, double h, Rgb outer, Rgb inner) {
    c.polygon({{cx - h * 0.18, base}, {cx, base - h}, {cx + h * 0.18, base}}, outer, 0.85);
    c.ellipse(cx, base - 2, h * 0.18, h * 0.08, outer, 0.85);
    c.polygon({{cx - h * 0.08, base}, {cx, base - h * 0.45}, {cx + h * 0.08, base}}, inner);
}

void drawBurner(Frame& f) {
    double cx = f.w / 2, top = f.h * 0.42;
    shadow(f, cx, f.w * 0.14);
    f.c.ellipse(cx, f.floor - 6, f.w * 0.13, f.h * 0.05, kDarkMetal);
    f.c.rect(cx - f.w * 0.13, f.floor - 10, cx + f.w * 0.13, f.floor - 6, kDarkMetal);
    f.c.rect(cx - 6, top, cx + 6, f.floor - 10, kMetal);
    f.c.rect(cx - 8, f.floor - 34, cx + 8, f.floor - 22, {200, 170, 90});            // air collar
    f.c.line(cx - 8, f.floor - 14, cx - f.w * 0.3, f.floor - 12, 4, {220, 130, 60}); // gas hose
    // The flame's foot is the barrel's mouth. From 0.42 it rises 0.34 of the height, so its tip is
    // at 0.08 and still within the frame; a higher barrel needs a shorter flame.
    flame(f.c, cx, top, f.h * 0.34, kBlueFlame, {170, 210, 255});
}

void drawLamp(Frame& f) {
    double cx = f.w / 2, bw = f.w * 0.2, top = f.h * 0.56;
    shadow(f, cx, bw);
    f.c.ellipse(cx, (top + f.floor) / 2, bw, (f.floor - top) / 2, kGlass, 0.9);
    f.c.ellipse(cx, (top + f.floor) / 2 + 6, bw - 4, (f.floor - top) / 2 - 8, accent(f.seed), 0.35);
    f.c.rect(cx - 8, top - 14, cx + 8, top + 2, kMetal); // wick holder
    f.c.line(cx, top - 14, cx, top - 20, 3, kInk);
    // The flame begins 2 units below the end of the wick, so its foot overlaps the wick and it
    // does not seem to float.
    flame(f.c, cx, top - 18, f.h * 0.28, kFlame, {255, 240, 160});
}

void drawHotPlate(Frame& f) {
    // top is the upper edge of the housing, and the plate rises another 8 units above it. The
    // beaker's base and walls therefore end at top - 8, the surface it stands on.
    double x0 = f.w * 0.2, x1 = f.w * 0.8, top = f.floor - f.h * 0.2;
    shadow(f, f.w / 2, f.w * 0.33);
    f.c.rect(x0, top, x1, f.floor, accent(f.seed));
    f.c.polygon({{x0, top}, {x0 + 10, top - 8}, {x1 - 10, top - 8}, {x1, top}}, kPorcelain);
    for (int k = 0; k < 2; ++k)
        f.c.ellipse(x0 + (x1 - x0) * (0.25 + 0.5 * k), (top + f.floor) / 2, 7, 7, kWhite);
    double bx = f.w / 2, bw = f.w * 0.12, bt = f.h * 0.22; // beaker with a stir bar
    f.c.rect(bx - bw, bt, bx + bw, top - 8, kGlass, 0.9);
    f.c.rect(bx - bw + 2, bt + (top - bt) * 0.3, bx + bw - 2, top - 10, {180, 210, 236}, 0.8);
    f.c.line(bx - 8, top - 14, bx + 8, top - 14, 4, kWhite);
    f.c.line(bx - bw, bt, bx - bw, top - 8, 2, kGlassEdge);
    f.c.line(bx + bw, bt, bx + bw, top - 8, 2, kGlassEdge);
}

// The seed's lowest bit picks a yellow or a grey body. The doors are mixed from that same colour,
// so they match it, and the 2 units left free between them show the body as the gap.
void drawCabinet(Frame& f) {
    double x0 = f.w * 0.26, x1 = f.w * 0.74, top = f.h * 0.08;
    Rgb body = f.seed % 2 ? Rgb{240, 200, 40} : Rgb{200, 206, 214};
    shadow(f, f.w / 2, f.w * 0.28);
    f.c.rect(x0, top, x1, f.floor, body);
    f.c.rect(x0 + 4, top + 4, (x0 + x1) / 2 - 1, f.floor - 6, mix(body, kWhite, 0.25));
    f.c.rect((x0 + x1) / 2 + 1, top + 4, x1 - 4, f.floor - 6, mix(body, kWhite, 0.25));
    f.c.rect((x0 + x1) / 2 - 6, f.h * 0.4, (x0 + x1) / 2 - 3, f.h * 0.52, kDarkMetal);
    f.c.rect((x0 + x1) / 2 + 3, f.h * 0.4, (x0 + x1) / 2 + 6, f.h * 0.52, kDarkMetal);
    f.c.rect(x0 + 10, top + 12, (x0 + x1) / 2 - 10, top + 30, kWhite); // label
    f.c.line(x0 + 14, top + 21, (x0 + x1) / 2 - 14, top + 21, 2, {200, 40, 30});
}

// Two tools made of a thick handle and a thin wire that starts where the handle ends. Only the
// first carries a ring, set just beyond the wire's end; the second stays a straight needle.
void drawLoop(Frame& f) {
    shadow(f, f.w / 2, f.w * 0.34);
    f.c.line(f.w * 0.12, f.floor - 4, f.w * 0.55, f.h * 0.45, 8, accent(f.seed));
    f.c.line(f.w * 0.55, f.h * 0.45, f.w * 0.8, f.h * 0.25, 2, kMetal);
    f.c.ring(f.w * 0.83, f.h * 0.22, 6, 6, 2, kMetal);
    f.c.line(f.w * 0.2, f.floor + 4, f.w * 0.6, f.h * 0.6, 8, accent(f.seed + 2));
    f.c.line(f.w * 0.6, f.h * 0.6, f.w * 0.86, f.h * 0.44, 2, kMetal);
}

void drawTubing(Frame& f) {
    Rgb tube = f.seed % 2 ? Rgb{220, 160, 90} : Rgb{190, 210, 210};
    double cx = f.w / 2, cy = f.floor - f.h * 0.24;
    shadow(f, cx, f.w * 0.3);
    // Five rings make the coil. Each one is 3 units higher, 4 further right, 2 narrower and 5
    // percent darker than the one before, so with k from 0 to 4 the shade goes from none to 0.2
    // and the turns can be told apart.
    for (int k = 0; k < 5; ++k)
        f.c.ring(cx + (k - 2) * 4, cy - k * 3, f.w * 0.26 - k * 2, f.h * 0.2, 5,
                 mix(tube, kInk, 0.05 * k));
    f.c.line(cx + f.w * 0.24, cy, f.w * 0.9, f.floor - 4, 5, tube);
}

void drawFilter(Frame& f) {
    double cx = f.w * 0.4, base = f.floor - 4;
    shadow(f, cx, f.w * 0.26);
    for (int k = 5; k >= 0; --k)
        f.c.ellipse(cx, base - k * 3, f.w * 0.26, f.h * 0.1, k % 2 ? kPaper : Rgb{236, 234, 224});
    f.c.ring(cx, base - 15, f.w * 0.26, f.h * 0.1, 1, {190, 186, 170});
    double fx = f.w * 0.74, ft = f.h * 0.2; // one folded into a cone
    // The cone hangs from a straight mouth to a point straight below its middle. The fold runs
    // along that axis, and the outline is left to close itself so the mouth is traced as well.
    f.c.polygon({{fx - f.w * 0.12, ft}, {fx + f.w * 0.12, ft}, {fx, f.h * 0.62}}, kPaper);
    f.c.line(fx, ft, fx, f.h * 0.62, 1, {190, 186, 170});
    f.c.outline({{fx - f.w * 0.12, ft}, {fx + f.w * 0.12, ft}, {fx, f.h * 0.62}}, 1.5,
                {190, 186, 170});
}

void drawLightBulb(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.36, r = f.h * 0.22;
    // The eight rays start at 1.25 times the radius, clear of the globe, and end at 1.5. They are
    // 45 degrees apart.
    for (int k = 0; k < 8; ++k) { // glow
        double a = k * kPi / 4;
        f.c.line(cx + std::cos(a) * r * 1.25, cy + std::sin(a) * r * 1.25,
                 cx + std::cos(a) * r * 1.5, cy + std::sin(a) * r * 1.5, 2, {250, 210, 80});
    }
    // The globe and the neck below share one colour and overlap, so they look like one piece of
    // glass. The filament follows after both, or they would cover it.
    f.c.ellipse(cx, cy, r, r, {252, 246, 200});
    f.c.polygon({{cx - r * 0.6, cy + r * 0.8},
                 {cx + r * 0.6, cy + r * 0.8},
                 {cx + r * 0.4, cy + r * 1.3},
                 {cx - r * 0.4, cy + r * 1.3}},
                {252, 246, 200});
    f.c.outline({{cx - 6, cy + r}, {cx - 4, cy}, {cx, cy - 6}, {cx + 4, cy}, {cx + 6, cy + r}}, 1.5,
                {200, 120, 40}, false);
    for (int k = 0; k < 4; ++k)
        f.c.rect(cx - r * 0.4, cy + r * 1.3 + k * 6, cx + r * 0.4, cy + r * 1.3 + k * 6 + 4,
                 k % 2 ? kDarkMetal : kMetal);
    // The contact sits right below the screw cap: the fourth band ends at 3 * 6 + 4 = 22 units
    // under the neck, and this ellipse reaches from 23 to 29.
    f.c.ellipse(cx, cy + r * 1.3 + 26, 4, 3, kInk);
    f.c.ring(cx, cy, r, r, 2, {200, 190, 140});
}

// --- safety -----------------------------------------------------------------

void drawGoggles(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.45, w = f.w * 0.32, h = f.h * 0.17;
    Rgb frame = accent(f.seed);
    f.c.line(cx - w - 20, cy - 4, cx - w, cy, 8, kRubber); // strap
    f.c.line(cx + w, cy, cx + w + 20, cy - 4, 8, kRubber);
    Pts body;
    // The frame is an ellipse with a dent for the nose. The points are kept in body because the
    // fill and the outline at the end both need the same dented shape.
    for (int k = 0; k <= 32; ++k) {
        double a = 2 * kPi * k / 32;
        double x = std::cos(a) * w, y = std::sin(a) * h;
        // Points with y > 0 are on the lower edge. Those within a quarter of the half width from
        // the middle are raised, most at the centre and not at all at the border of that zone, so
        // no step appears. With w = 96 and h = 34, a point at x = 0 rises by 17, one at x = 12 by
        // 8.5 and one at x = 24 by 0.
        if (y > 0 && std::abs(x) < w * 0.25)
            y -= h * 0.5 * (1 - std::abs(x) / (w * 0.25)); // over the nose
        body.emplace_back(cx + x, cy + y);
    }
    f.c.polygon(body, frame);
    for (int s : {-1, 1})
        f.c.ellipse(cx + s * w * 0.48, cy - 2, w * 0.4, h * 0.68, {200, 228, 244});
    f.c.line(cx - w * 0.7, cy - h * 0.4, cx - w * 0.45, cy - h * 0.6, 3, kWhite); // shine
    for (int k = -3; k <= 3; ++k)
        f.c.ellipse(cx + k * w * 0.22, cy - h * 0.85, 2, 2, mix(frame, kInk, 0.4)); // vents
    f.c.outline(body, 2, mix(frame, kInk, 0.4));
}

void drawGlasses(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.42, lw = f.w * 0.15, lh = f.h * 0.15;
    Rgb frame = f.seed % 2 ? kRubber : accent(f.seed);
    // s is -1 for the left side and 1 for the right, and mirrors the lens and its temple. The
    // temple is two lines, the second starting where the first ends, so both ends of that joint
    // have to change together.
    for (int s : {-1, 1}) {
        double lx = cx + s * (lw + 6);
        f.c.ellipse(lx, cy, lw, lh, {210, 230, 240});
        f.c.ring(lx, cy, lw, lh, 4, frame);
        f.c.line(lx + s * lw, cy - lh * 0.5, lx + s * (lw + 20), cy + lh * 0.6, 4, frame);
        f.c.line(lx + s * (lw + 20), cy + lh * 0.6, lx + s * (lw + 26), cy + lh * 1.4, 4, frame);
        f.c.line(lx - lw * 0.5, cy - lh * 0.3, lx - lw * 0.2, cy - lh * 0.6, 2, kWhite);
    }
    // From pi to 2 pi the sine is negative, which means upward here, so the bridge is an arch. The
    // lenses leave 12 units between them, and the arch is 16 wide, enough to overlap both frames.
    f.c.arc(cx, cy - lh * 0.2, 8, 6, kPi, 2 * kPi, 4, frame); // the bridge
    shadow(f, cx, f.w * 0.3);
}

void drawApron(Frame& f) {
    double cx = f.w / 2, top = f.h * 0.14, bw = f.w * 0.1, sw = f.w * 0.2;
    Rgb cloth = f.seed % 2 ? Rgb{60, 100, 160} : Rgb{230, 200, 60};
    // The strap is the upper half of an ellipse centred on the bib's top edge, with the bib's half
    // width as its radius, so its ends meet the two corners.
    f.c.arc(cx, top, bw, f.h * 0.1, kPi, 2 * kPi, 3, mix(cloth, kInk, 0.3)); // neck strap
    f.c.polygon({{cx - bw, top},
                 {cx + bw, top},
                 {cx + bw, f.h * 0.4},
                 {cx + sw, f.h * 0.45},
                 {cx + sw * 0.9, f.floor},
                 {cx - sw * 0.9, f.floor},
                 {cx - sw, f.h * 0.45},
                 {cx - bw, f.h * 0.4}},
                cloth);
    f.c.line(cx - sw, f.h * 0.45, cx - sw - 24, f.h * 0.6, 3, mix(cloth, kInk, 0.3)); // ties
    f.c.line(cx + sw, f.h * 0.45, cx + sw + 24, f.h * 0.6, 3, mix(cloth, kInk, 0.3));
    f.c.rect(cx - bw * 0.8, f.h * 0.58, cx + bw * 0.8, f.h * 0.7, mix(cloth, kWhite, 0.2));
}

void drawCoat(Frame& f) {
    double cx = f.w / 2, top = f.h * 0.1, sh = f.w * 0.2;
    Rgb cloth{248, 248, 246}, edge{170, 176, 186};
    // The six points go around the coat from the left shoulder, and are kept because both the fill
    // and the outline use them.
    Pts body{{cx - sh, top + 8}, {cx - sh * 0.3, top},      {cx + sh * 0.3, top},
             {cx + sh, top + 8}, {cx + sh * 0.95, f.floor}, {cx - sh * 0.95, f.floor}};
    // The sleeves are drawn before the body, which covers them at the shoulders. A 16 wide line in
    // the edge colour under a 12 wide one in the cloth colour leaves a 2 unit border. White on
    // white could not be told apart without it.
    f.c.line(cx - sh, top + 10, cx - sh * 1.45, f.h * 0.7, 16, edge); // sleeves
    f.c.line(cx + sh, top + 10, cx + sh * 1.45, f.h * 0.7, 16, edge);
    f.c.line(cx - sh, top + 10, cx - sh * 1.45, f.h * 0.7, 12, cloth);
    f.c.line(cx + sh, top + 10, cx + sh * 1.45, f.h * 0.7, 12, cloth);
    f.c.polygon(body, cloth);
    f.c.outline(body, 1.5, edge);
    f.c.polygon({{cx - sh * 0.3, top}, {cx, f.h * 0.42}, {cx + sh * 0.3, top}}, {210, 226, 240});
    f.c.outline({{cx - sh * 0.3, top}, {cx - sh * 0.05, f.h * 0.45}, {cx - sh * 0.45, top + 18}}, 2,
                edge); // lapels
    f.c.outline({{cx + sh * 0.3, top}, {cx + sh * 0.05, f.h * 0.45}, {cx + sh * 0.45, top + 18}}, 2,
                edge);
    f.c.line(cx, f.h * 0.45, cx, f.floor, 1.5, edge);
    for (int k = 0; k < 3; ++k)
        f.c.ellipse(cx + 5, f.h * (0.52 + 0.1 * k), 2.5, 2.5, edge);
    f.c.rect(cx - sh * 0.8, f.h * 0.58, cx - sh * 0.3, f.h * 0.6, edge);                  // pocket
    // The pen's lower end is level with the bottom of the pocket and the rest stands above it. It
    // is measured from the pocket's left edge, so it moves with the pocket.
    f.c.rect(cx - sh * 0.8 + 6, f.h * 0.5, cx - sh * 0.8 + 9, f.h * 0.6, accent(f.seed)); // pen
}

// base is the y of the cuff's lower edge and s the size of the hand. side puts the thumb on the
// right (1) or on the left (-1).
void glove(Canvas& c, double cx, double base, double s, Rgb col, int side) {
    c.rect(cx - s * 0.35, base - s * 0.3, cx + s * 0.35, base, mix(col, kWhite, 0.15)); // cuff
    c.ellipse(cx, base - s * 0.6, s * 0.4, s * 0.38, col);
    // Fingers start 0.2 s apart and lean outward from the middle, by 0.075 s for the outer two.
    // With s = 100 their tips are 115, 125, 125 and 110 units above base, so a caller needs 1.25 s
    // of height and a little more for the line's thickness.
    for (int k = 0; k < 4; ++k) {
        double fx = cx - s * 0.3 + k * s * 0.2;
        c.line(fx, base - s * 0.7, fx + (k - 1.5) * s * 0.05,
               base - s * (1.25 - (k == 3 ? 0.15 : 0) - (k == 0 ? 0.1 : 0)), s * 0.17, col);
    }
    c.line(cx + side * s * 0.35, base - s * 0.55, cx + side * s * 0.65, base - s * 0.85, s * 0.17,
           col);
}

void drawGloves(Frame& f) {
    Rgb col = f.seed % 2 ? Rgb{110, 120, 220} : Rgb{150, 110, 200};
    double s = f.h * 0.5;
    shadow(f, f.w / 2, f.w * 0.3);
    // The left glove has its thumb on the right and the right one on the left, so they make a pair
    // with the thumbs facing. The second is slightly darker to keep them apart.
    glove(f.c, f.w * 0.35, f.floor - 2, s, col, 1);
    glove(f.c, f.w * 0.65, f.floor - 2, s, mix(col, kInk, 0.1), -1);
}

void drawEyewash(Frame& f) {
    double cx = f.w / 2, bowl = f.h * 0.56;
    f.c.rect(cx - f.w * 0.16, f.h * 0.06, cx + f.w * 0.16, f.h * 0.24, {40, 150, 80}); // sign
    f.c.ellipse(cx, f.h * 0.15, f.w * 0.07, f.h * 0.05, kWhite);
    f.c.ellipse(cx, f.h * 0.15, 4, 4, {40, 150, 80});
    // Each nozzle has its stream, an arch over the bowl made of the upper part of an ellipse. They
    // are painted before the bowl.
    for (int s : {-1, 1}) {
        f.c.arc(cx + s * f.w * 0.08, bowl - 6, f.w * 0.05, f.h * 0.14, kPi * 1.1, kPi * 1.9, 2,
                {120, 190, 240}); // the streams
        f.c.rect(cx + s * f.w * 0.08 - 5, bowl - 10, cx + s * f.w * 0.08 + 5, bowl, {240, 200, 40});
    }
    Pts b;
    // The lower half of an ellipse, as in drawDish; the flatter ellipse that follows rounds off
    // the straight edge on top. The pedestal starts at 0.15 of the height below the rim while the
    // bowl is 0.16 deep, so they overlap.
    for (int k = 0; k <= 16; ++k) {
        double a = kPi * k / 16;
        b.emplace_back(cx + std::cos(a) * f.w * 0.24, bowl + std::sin(a) * f.h * 0.16);
    }
    f.c.polygon(b, {240, 200, 40});
    f.c.ellipse(cx, bowl, f.w * 0.24, f.h * 0.04, {220, 170, 30});
    f.c.rect(cx - 5, bowl + f.h * 0.15, cx + 5, f.floor, kMetal);
}

// --- measuring --------------------------------------------------------------

void drawBalance(Frame& f) {
    double x0 = f.w * 0.12, x1 = f.w * 0.88, base = f.floor - 14;
    shadow(f, f.w / 2, f.w * 0.38);
    f.c.rect(x0, base, x1, f.floor, kDarkMetal);
    f.c.rect(f.w * 0.44, f.h * 0.42, f.w * 0.52, base, kDarkMetal); // the pillar
    f.c.line(f.w * 0.26, base, f.w * 0.26, f.h * 0.42, 4, kDarkMetal);
    f.c.ellipse(f.w * 0.26, f.h * 0.4, f.w * 0.13, f.h * 0.035, kMetal); // the pan
    // The three beams, one above the other, each with a rider.
    for (int k = 0; k < 3; ++k) {
        double y = f.h * (0.48 + 0.06 * k);
        f.c.rect(f.w * 0.35, y, f.w * 0.84, y + 4, kMetal);
        // Three further bits of the seed are shifted away for each beam, and the remainder 0 to 9
        // places the rider between 0.45 and 0.72 of the width. The beam runs from 0.35 to 0.84, so
        // the rider cannot leave it.
        double rider = f.w * (0.45 + 0.03 * static_cast<double>((f.seed >> (k * 3)) % 10));
        f.c.rect(rider, y - 3, rider + 5, y + 7, accent(f.seed + k));
    }
    f.c.line(f.w * 0.86, f.h * 0.54, f.w * 0.86, f.h * 0.62, 2, kInk); // zero mark
}

void drawDigitalBalance(Frame& f) {
    double x0 = f.w * 0.2, x1 = f.w * 0.8, top = f.floor - f.h * 0.22;
    shadow(f, f.w / 2, f.w * 0.33);
    Rgb body = f.seed % 2 ? Rgb{236, 236, 232} : Rgb{70, 76, 86};
    f.c.polygon({{x0, top}, {x1, top}, {x1 + 6, f.floor}, {x0 - 6, f.floor}}, body);
    f.c.rect(x0 + 12, top + 8, x0 + (x1 - x0) * 0.5, top + 24, {40, 60, 50}); // display
    // The digits have a fixed width: four bars of 6 units, 10 apart, ending 52 units from the left
    // edge. The display scales with the frame and ends at 0.3 of its width, so the digits fit from
    // about 174 units of width on.
    for (int k = 0; k < 4; ++k)
        f.c.rect(x0 + 16 + k * 10, top + 11, x0 + 22 + k * 10, top + 21, {120, 240, 140});
    for (int k = 0; k < 2; ++k)
        f.c.ellipse(x1 - 18 - k * 16, top + 16, 5, 5, accent(f.seed + k));
    // A short post joins the housing to the pan, which is painted over its upper end.
    f.c.rect(f.w / 2 - 4, top - 10, f.w / 2 + 4, top, kMetal);
    f.c.ellipse(f.w / 2, top - 12, f.w * 0.22, f.h * 0.045, kMetal); // the pan
    f.c.ring(f.w / 2, top - 12, f.w * 0.22, f.h * 0.045, 1.5, kDarkMetal);
}

void drawSpringScale(Frame& f) {
    double cx = f.w / 2, top = f.h * 0.1;
    f.c.ring(cx, top, 6, 6, 2, kDarkMetal);
    f.c.rect(cx - 10, top + 6, cx + 10, f.h * 0.62, accent(f.seed));
    f.c.rect(cx - 5, top + 10, cx + 5, f.h * 0.58, kWhite);
    // Ten marks over 0.4 of the height; those at k = 0 and k = 5 are drawn past the centre line.
    for (int k = 0; k < 10; ++k)
        f.c.line(cx - 5, top + 14 + k * (f.h * 0.4) / 10, cx + (k % 5 ? 0 : 4),
                 top + 14 + k * (f.h * 0.4) / 10, 1, kInk);
    f.c.line(cx, f.h * 0.62, cx, f.h * 0.7, 2, kDarkMetal);
    // The hook begins at angle pi, the left side of its small circle, which is at x = cx, below
    // the rod. From there it goes over the top and around for 1.6 pi, leaving a gap at the lower
    // left.
    f.c.arc(cx + 4, f.h * 0.72, 4, 4, kPi, kPi * 2.6, 2, kDarkMetal);    // hook
    f.c.rect(cx - 12, f.h * 0.76, cx + 12, f.h * 0.76 + 22, kDarkMetal); // a mass
}

void drawMasses(Frame& f) {
    double x = f.w * 0.14;
    f.c.rect(f.w * 0.1, f.floor - 10, f.w * 0.9, f.floor, kWood);
    // x is the left edge of the next weight, and each step adds the weight's full width and a gap
    // of 6. At f.w = 300 the radii run from 9 to 23.4 and the last weight ends at 42 + 162 + 24 =
    // 228, well before the end of the board at 270.
    for (int k = 0; k < 5; ++k) {
        double r = f.w * (0.03 + 0.012 * k), hgt = f.h * (0.14 + 0.05 * k);
        double cx = x + r;
        Rgb brass{200, 170, 90};
        f.c.rect(cx - r, f.floor - 10 - hgt, cx + r, f.floor - 10, brass);
        f.c.ellipse(cx, f.floor - 10 - hgt, r, r * 0.3, mix(brass, kWhite, 0.3));
        f.c.rect(cx - 2, f.floor - 10 - hgt - 8, cx + 2, f.floor - 10 - hgt, brass);
        f.c.ring(cx, f.floor - 10 - hgt - 11, 4, 4, 2, kDarkMetal);
        f.c.line(cx - r + 2, f.floor - 10 - hgt + 4, cx - r + 2, f.floor - 14, 2,
                 mix(brass, kWhite, 0.4));
        x += r * 2 + 6;
    }
}

void drawThermometer(Frame& f) {
    for (int k = 0; k < 2; ++k) {
        double x0 = f.w * (0.2 + 0.1 * k), y0 = f.floor - 4 - k * 12;
        double x1 = f.w * (0.74 + 0.08 * k), y1 = f.h * (0.14 + 0.1 * k);
        Rgb liquid = k ? Rgb{60, 80, 200} : Rgb{220, 40, 40};
        f.c.line(x0, y0, x1, y1, 10, kGlass);
        f.c.line(x0, y0, x1, y1, 1.5, kGlassEdge);
        // The height of the liquid comes from the seed: the remainder 0 to 29 becomes 0 to 0.29,
        // so t lies between 0.35 and 0.64 of the tube. Seed 47 gives 17 and t = 0.52 for the
        // first, then 47 >> 1 = 23 and t = 0.58 for the second. Dividing by 100.0 rather than 100
        // keeps the fraction.
        double t = 0.35 + (f.seed >> k) % 30 / 100.0;
        f.c.line(x0, y0, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 3, liquid);
        // Thirteen marks divide the tube into fourteen parts; the ends get none, since the bulb is
        // at one of them. The marks at 5 and 10 are 3 units longer.
        for (int m = 1; m < 14; ++m) {
            double px = x0 + (x1 - x0) * m / 14, py = y0 + (y1 - y0) * m / 14;
            f.c.line(px, py - 5, px + 2, py - 8 - (m % 5 ? 0 : 3), 1, kInk);
        }
        f.c.ellipse(x0, y0, 7, 7, liquid);
    }
}

void drawTimer(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.46, r = f.h * 0.3;
    f.c.rect(cx - 6, cy - r - 16, cx + 6, cy - r, kMetal);
    f.c.rect(cx - 9, cy - r - 20, cx + 9, cy - r - 14, kDarkMetal);
    // The case is a disc 6 units larger than the face painted over it, which leaves a rim of that
    // width.
    f.c.ellipse(cx, cy, r + 6, r + 6, accent(f.seed));
    f.c.ellipse(cx, cy, r, r, kWhite);
    for (int k = 0; k < 12; ++k) {
        double a = k * kPi / 6;
        f.c.line(cx + std::cos(a) * r * 0.82, cy + std::sin(a) * r * 0.82,
                 cx + std::cos(a) * r * 0.95, cy + std::sin(a) * r * 0.95, k % 3 ? 1 : 2.5, kInk);
    }
    // With y growing downward, -pi / 2 points straight up, to twelve. The seed moves the hand by
    // whole twelfths, so it ends on a mark: a remainder of 3 gives the angle 0, pointing right.
    double a = -kPi / 2 + (f.seed % 12) * kPi / 6;
    f.c.line(cx, cy, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, 2, {210, 40, 40});
    f.c.ellipse(cx, cy, 3, 3, kInk);
}

void drawRuler(Frame& f) {
    shadow(f, f.w / 2, f.w * 0.4);
    double x0 = f.w * 0.06, y0 = f.floor - 8, x1 = f.w * 0.94, y1 = f.h * 0.3;
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // (nx, ny) is at right angles to the ruler's long edge and 14 units long, the ruler's width.
    // The wood lies on that side of the line from (x0, y0) to (x1, y1), and the marks start on the
    // line and run into the wood.
    double nx = -dy / len * 14, ny = dx / len * 14;
    Rgb wood = f.seed % 2 ? Rgb{230, 200, 130} : Rgb{250, 230, 120};
    f.c.polygon({{x0, y0}, {x1, y1}, {x1 + nx, y1 + ny}, {x0 + nx, y0 + ny}}, wood);
    for (int k = 1; k < 40; ++k) {
        // Multiples of 10 have to be tested first, since they are multiples of 5 too and would get
        // the medium length. The marks are 11.2, 7.7 and 4.2 units long, being 0.8, 0.55 and 0.3
        // of the width of 14.
        double t = k / 40.0, tick = k % 10 == 0 ? 0.8 : k % 5 == 0 ? 0.55 : 0.3;
        f.c.line(x0 + dx * t, y0 + dy * t, x0 + dx * t + nx * tick, y0 + dy * t + ny * tick, 1,
                 kInk);
    }
}

void drawMeter(Frame& f) {
    double x0 = f.w * 0.3, x1 = f.w * 0.62, top = f.h * 0.1;
    Rgb body = accent(f.seed);
    shadow(f, (x0 + x1) / 2, f.w * 0.18);
    f.c.rect(x0, top, x1, f.floor, body);
    f.c.rect(x0 + 6, top + 8, x1 - 6, top + 34, {200, 220, 190}); // display
    for (int k = 0; k < 3; ++k)
        f.c.rect(x0 + 12 + k * 13, top + 13, x0 + 20 + k * 13, top + 29, kInk);
    f.c.ellipse((x0 + x1) / 2, f.h * 0.56, 16, 16, kRubber); // selector
    f.c.line((x0 + x1) / 2, f.h * 0.56, (x0 + x1) / 2 + 10, f.h * 0.5, 3, kWhite);
    // The leads are open paths whose last points are the lower ends of the two probes drawn below.
    // Moving a probe means moving the last point of its lead too.
    f.c.outline({{x1 - 10, f.floor - 10}, {f.w * 0.76, f.h * 0.7}, {f.w * 0.84, f.h * 0.3}}, 2.5,
                {200, 40, 40}, false); // probe leads
    f.c.outline({{x1 - 20, f.floor - 10}, {f.w * 0.7, f.floor - 2}, {f.w * 0.92, f.h * 0.42}}, 2.5,
                kRubber, false);
    f.c.line(f.w * 0.84, f.h * 0.3, f.w * 0.84, f.h * 0.12, 6, {200, 40, 40});
    f.c.line(f.w * 0.92, f.h * 0.42, f.w * 0.94, f.h * 0.24, 6, kRubber);
}

void drawTestPaper(Frame& f) {
    double cx = f.w * 0.3, cy = f.floor - f.h * 0.18;
    shadow(f, cx, f.w * 0.16);
    f.c.ellipse(cx, cy, f.w * 0.15, f.h * 0.17, accent(f.seed)); // the dispenser
    f.c.ellipse(cx, cy, f.w * 0.06, f.h * 0.07, kWhite);
    f.c.polygon({{cx + f.w * 0.1, cy - f.h * 0.12},
                 {cx + f.w * 0.2, cy - f.h * 0.3},
                 {cx + f.w * 0.24, cy - f.h * 0.26},
                 {cx + f.w * 0.14, cy - f.h * 0.08}},
                {240, 200, 80}); // a strip torn off
    static const Rgb chart[] = {{220, 50, 40}, {240, 120, 40}, {240, 200, 50}, {160, 200, 60},
                                {60, 160, 90}, {40, 120, 160}, {60, 60, 160},  {110, 50, 140}};
    double x = f.w * 0.5, y = f.h * 0.5;
    // The colour patches are 15 units wide in a frame of 300 and scale with its width. At 300 the
    // white card spans from 146 to 274, a margin of 4 around eight patches, and the 2 units taken
    // off each patch leave a white gap. The 8 here has to match the entries of chart.
    f.c.rect(x - 4, y - 4, x + 8 * 15 * f.w / 300 + 4, y + 20, kWhite);
    for (int k = 0; k < 8; ++k)
        f.c.rect(x + k * 15 * f.w / 300, y, x + (k + 1) * 15 * f.w / 300 - 2, y + 16, chart[k]);
}

// --- dissection -------------------------------------------------------------

void scalpel(Canvas& c, double x0, double y0, double x1, double y1, double w) {
    // The handle takes the first 70 percent of the way from (x0, y0) to (x1, y1), and the blade
    // the rest, with its tip at (x1, y1). w is the handle's thickness, and the height of the blade
    // follows from it, so the whole tool is resized by the end points and w.
    double bx = x0 + (x1 - x0) * 0.7, by = y0 + (y1 - y0) * 0.7;
    c.line(x0, y0, bx, by, w, kMetal);
    c.polygon({{bx, by - w * 0.3}, {x1, y1}, {bx + (x1 - bx) * 0.3, by + w * 0.9}},
              {220, 224, 230});
}

// A dissecting tray in perspective; returns the middle of its floor.
std::pair<double, double> trayShape(Frame& f, double& size) {
    // Draws the tray, the wax and a scalpel for drawTray and drawOrgan. They add what lies on it
    // afterwards, so that covers the wax and, where they meet, the scalpel.
    double x0 = f.w * 0.08, x1 = f.w * 0.92, top = f.h * 0.3, sk = f.w * 0.06;
    shadow(f, f.w / 2, f.w * 0.42);
    f.c.polygon({{x0 + sk, top}, {x1 - sk, top}, {x1, f.floor}, {x0, f.floor}}, kDarkMetal);
    f.c.polygon({{x0 + sk + 6, top + 5},
                 {x1 - sk - 6, top + 5},
                 {x1 - 6, f.floor - 5},
                 {x0 + 6, f.floor - 5}},
                {50, 50, 56}); // the wax
    scalpel(f.c, x1 - sk - 10, f.floor - 8, x1 - sk - 50, top + 10, 4);
    // size is handed back through the parameter: 0.8 of the tray's height, the scale the callers
    // use for what they put on it. They have to read it after this call, as it is 0 before.
    size = (f.floor - top) * 0.8;
    return {f.w / 2, (top + f.floor) / 2};
}

void drawTray(Frame& f) {
    double s = 0;
    auto [cx, cy] = trayShape(f, s);
    frogFromAbove(f.c, cx, cy, s, f.seed % 2 ? Rgb{110, 170, 80} : Rgb{150, 150, 90});
    // Pins 0 and 1 are for the front feet, 2 and 3 for the hind ones, with the odd numbers on the
    // right. The fractions 0.38, 0.3 and 0.7 repeat the end points of the limbs in frogFromAbove
    // and have to follow any change there.
    for (int k = 0; k < 4; ++k) { // pins through the feet and hands
        double px = cx + (k % 2 ? 1 : -1) * s * (k < 2 ? 0.38 : 0.3);
        double py = cy + (k < 2 ? -s * 0.3 : s * 0.7);
        f.c.line(px, py, px, py - 8, 1.5, kMetal);
        f.c.ellipse(px, py - 9, 2.5, 2.5, accent(f.seed + k));
    }
}

// A preserved heart on the tray, for organs sold for dissection.
void drawOrgan(Frame& f) {
    double s = 0;
    auto [cx, cy] = trayShape(f, s);
    Rgb muscle{170, 70, 70}, fat{236, 220, 180};
    // The two vessels come before the muscle, which covers their lower ends so that they seem to
    // grow out of it.
    f.c.line(cx + s * 0.05, cy - s * 0.2, cx + s * 0.12, cy - s * 0.46, s * 0.14, {200, 120, 130});
    f.c.line(cx - s * 0.1, cy - s * 0.2, cx - s * 0.22, cy - s * 0.42, s * 0.11, {120, 120, 190});
    f.c.polygon({{cx - s * 0.34, cy - s * 0.08},
                 {cx + s * 0.34, cy - s * 0.12},
                 {cx + s * 0.12, cy + s * 0.42},
                 {cx - s * 0.02, cy + s * 0.5}},
                muscle);
    // Two rounded chambers overlap the upper edge of the tapering body in the same colour, which
    // hides its straight edge. The fat and the groove go over them.
    f.c.ellipse(cx - s * 0.14, cy - s * 0.12, s * 0.2, s * 0.16, muscle);
    f.c.ellipse(cx + s * 0.14, cy - s * 0.14, s * 0.22, s * 0.17, muscle);
    f.c.arc(cx, cy - s * 0.05, s * 0.28, s * 0.14, 0.2, 2.6, 3, fat); // fat along the groove
    f.c.line(cx - s * 0.02, cy - s * 0.1, cx + s * 0.08, cy + s * 0.36, 2, mix(muscle, kInk, 0.3));
}

void drawInstruments(Frame& f) {
    double x0 = f.w * 0.1, x1 = f.w * 0.9, top = f.h * 0.38;
    Rgb lid = accent(f.seed);
    shadow(f, f.w / 2, f.w * 0.42);
    f.c.polygon({{x0 + 10, f.h * 0.08}, {x1 - 10, f.h * 0.08}, {x1, top}, {x0, top}},
                mix(lid, kInk, 0.2)); // open lid
    f.c.rect(x0, top, x1, f.floor, lid);
    f.c.rect(x0 + 6, top + 4, x1 - 6, f.floor - 5, {150, 40, 40}); // felt
    // The tools lie in four rows. With 110 units between top and floor the step is 22.5, and the
    // rows start 10, 32.5, 55 and 77.5 units below the top of the case.
    double y = top + 10, step = (f.floor - top - 20) / 4;
    scalpel(f.c, x0 + 14, y, x1 - 30, y + 2, 4);
    // scissors
    f.c.ring(x0 + 20, y + step, 6, 5, 2, kMetal);
    f.c.ring(x0 + 20, y + step + 10, 6, 5, 2, kMetal);
    // The blades cross: the one from the upper ring ends 8 units lower and the one from the lower
    // ring 8 units higher.
    f.c.line(x0 + 26, y + step, x1 - 40, y + step + 8, 3, kMetal);
    f.c.line(x0 + 26, y + step + 10, x1 - 40, y + step + 2, 3, kMetal);
    // forceps and a probe
    f.c.line(x0 + 14, y + step * 2 + 3, x1 - 20, y + step * 2, 3, kMetal);
    // The second arm of the forceps starts at the same point as the first and ends 6 units below
    // it, which makes the open tips.
    f.c.line(x0 + 14, y + step * 2 + 3, x1 - 20, y + step * 2 + 6, 3, kMetal);
    f.c.line(x0 + 14, y + step * 3, x1 - 50, y + step * 3, 5, kWood);
    f.c.line(x1 - 50, y + step * 3, x1 - 16, y + step * 3, 2, kMetal);
}

void drawScalpel(Frame& f) {
    shadow(f, f.w / 2, f.w * 0.35);
    scalpel(f.c, f.w * 0.1, f.floor - 10, f.w * 0.86, f.h * 0.26, 8);
    for (int k = 0; k < 3; ++k) { // spare blades
        double x = f.w * (0.18 + 0.1 * k), y = f.h * 0.2;
        f.c.polygon({{x, y}, {x + 22, y + 6}, {x + 4, y + 14}}, {220, 224, 230});
        f.c.outline({{x, y}, {x + 22, y + 6}, {x + 4, y + 14}}, 1, kDarkMetal);
    }
}

// --- chemicals --------------------------------------------------------------

void drawTestKit(Frame& f) {
    double x0 = f.w * 0.12, x1 = f.w * 0.88, top = f.h * 0.42;
    Rgb box = accent(f.seed);
    shadow(f, f.w / 2, f.w * 0.42);
    f.c.rect(x0, top, x1, f.floor, box);
    f.c.rect(x0 + 6, top + 6, x1 - 6, f.floor - 6, mix(box, kWhite, 0.5));
    // The vials stand in the box: they rise 22 units above its edge and reach 16 into it, so they
    // must be drawn after it. Their colours use seed + 1, 3, 5 and 7, while the box uses the seed
    // itself.
    for (int k = 0; k < 4; ++k) {
        double cx = x0 + 18 + k * 20;
        f.c.rect(cx - 5, top - 22, cx + 5, top + 16, kGlass);
        f.c.rect(cx - 5, top - 4, cx + 5, top + 16, accent(f.seed + 2 * k + 1), 0.8);
        f.c.rect(cx - 6, top - 28, cx + 6, top - 22, kInk);
    }
    static const Rgb chart[] = {
        {250, 240, 200}, {240, 200, 160}, {230, 150, 120}, {200, 90, 90}, {150, 50, 80}};
    // The colour chart is placed from the right edge and the vials from the left, both with fixed
    // sizes. They stay clear of each other from a frame width of about 202 units on.
    for (int k = 0; k < 5; ++k)
        f.c.rect(x1 - 70 + k * 12, top + 12, x1 - 60 + k * 12, top + 24, chart[k]);
}

void drawVials(Frame& f) {
    for (int k = 0; k < 5; ++k) {
        double cx = f.w * (0.2 + 0.15 * k), top = f.h * (0.36 + 0.04 * (k % 2)), r = f.w * 0.045;
        shadow(f, cx, r * 1.3);
        f.c.rect(cx - r, top, cx + r, f.floor, kGlass);
        // The contents fill the lower 35 percent. Odd vials hold a grey powder and even ones a
        // coloured one, and the cap uses another offset of the seed than the contents.
        f.c.rect(cx - r + 2, f.floor - (f.floor - top) * 0.35, cx + r - 2, f.floor - 2,
                 k % 2 ? Rgb{120, 120, 130} : accent(f.seed + k), 0.85);
        f.c.rect(cx - r - 1, top - 10, cx + r + 1, top, accent(f.seed + k + 3));
        f.c.line(cx - r, top, cx - r, f.floor, 1.5, kGlassEdge);
        f.c.line(cx + r, top, cx + r, f.floor, 1.5, kGlassEdge);
    }
}

void drawJug(Frame& f) {
    double cx = f.w / 2, bw = f.w * 0.2, top = f.h * 0.3;
    Rgb plastic{236, 236, 228};
    shadow(f, cx, bw);
    f.c.rect(cx - bw, top, cx + bw, f.floor, plastic);
    f.c.polygon(
        {{cx - bw, top}, {cx - bw * 0.3, f.h * 0.14}, {cx + bw * 0.3, f.h * 0.14}, {cx + bw, top}},
        plastic);
    // The handle is a ring in the same plastic, set on the shoulder so that it merges with it.
    f.c.ring(cx + bw * 0.55, top - 4, bw * 0.28, f.h * 0.08, 6, plastic); // handle
    f.c.rect(cx - bw * 0.3, f.h * 0.08, cx + bw * 0.3, f.h * 0.15, accent(f.seed));
    f.c.rect(cx - bw + 6, f.h * 0.45, cx + bw - 6, f.h * 0.7, kWhite);
    // The coloured band is the head of the label and lies over its white, so it has to come
    // second.
    f.c.rect(cx - bw + 6, f.h * 0.45, cx + bw - 6, f.h * 0.5, accent(f.seed));
    f.c.outline({{cx - bw, top}, {cx - bw, f.floor}, {cx + bw, f.floor}, {cx + bw, top}}, 1.5,
                {180, 180, 172}, false);
}

// --- living things ----------------------------------------------------------

void paramecium(Canvas& c, double cx, double cy, double len, double tilt, Rgb col) {
    Pts body;
    for (int k = 0; k < 24; ++k) {
        double a = 2 * kPi * k / 24;
        // The cosine in the height makes one end blunter than the other. With len = 100, the point
        // at 45 degrees is 13.8 units from the axis and the one at 135 degrees 8.8. The next line
        // turns the shape by tilt and moves it to (cx, cy).
        double x = std::cos(a) * len / 2, y = std::sin(a) * len * (0.16 + 0.05 * std::cos(a));
        body.emplace_back(cx + x * std::cos(tilt) - y * std::sin(tilt),
                          cy + x * std::sin(tilt) + y * std::cos(tilt));
    }
    // Every second point gets a hair, twelve in all, that extends its distance from the centre by
    // 15 percent. The body is filled after them and covers their roots.
    for (size_t k = 0; k < body.size(); k += 2) { // cilia
        double dx = body[k].first - cx, dy = body[k].second - cy;
        c.line(body[k].first, body[k].second, body[k].first + dx * 0.15, body[k].second + dy * 0.15,
               1, mix(col, kInk, 0.4));
    }
    c.polygon(body, col, 0.85);
    c.ellipse(cx, cy, len * 0.1, len * 0.08, mix(col, kInk, 0.45));
    // The light spot lies on the turned long axis, a quarter of the length from the centre towards
    // the blunter end.
    c.ellipse(cx + std::cos(tilt) * len * 0.25, cy + std::sin(tilt) * len * 0.25, len * 0.05,
              len * 0.05, kWhite, 0.7);
}

void drawProtist(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.44, r = f.h * 0.38;
    f.c.ellipse(cx, cy, r + 6, r + 6, kRubber); // the field of view
    f.c.ellipse(cx, cy, r, r, {236, 244, 220});
    Rgb cell = f.seed % 2 ? Rgb{170, 200, 120} : Rgb{200, 180, 140};
    // The cells are placed so that they stay in the round field, because nothing cuts them off at
    // its edge. The first is 0.32 r from the centre and reaches 0.52 r with its hairs, 0.84 r in
    // all; the second comes to 0.86 r.
    paramecium(f.c, cx - r * 0.25, cy - r * 0.2, r * 0.9, 0.4, cell);
    paramecium(f.c, cx + r * 0.3, cy + r * 0.35, r * 0.7, -0.6, mix(cell, kWhite, 0.2));
    f.c.ellipse(cx + r * 0.45, cy - r * 0.45, r * 0.1, r * 0.1, {90, 170, 80}, 0.8); // alga
    f.c.ellipse(cx - r * 0.55, cy + r * 0.4, r * 0.08, r * 0.08, {90, 170, 80}, 0.8);
}

void drawPlant(Frame& f) {
    pottedPlant(f, f.w * 0.38, 1.0);
    // a seed packet beside the pot
    double x0 = f.w * 0.6, x1 = f.w * 0.84, top = f.h * 0.44;
    f.c.rect(x0, top, x1, f.floor, kPaper);
    f.c.rect(x0 + 4, top + 6, x1 - 4, top + (f.floor - top) * 0.6, {170, 210, 240});
    double fx = (x0 + x1) / 2, fy = top + (f.floor - top) * 0.32;
    // Five petals at steps of 72 degrees around the middle, which is drawn last and covers where
    // they overlap.
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * kPi / 5;
        f.c.ellipse(fx + std::cos(a) * 7, fy + std::sin(a) * 7, 5, 5, accent(f.seed));
    }
    f.c.ellipse(fx, fy, 4, 4, {240, 200, 40});
}

void drawGrowLight(Frame& f) {
    f.c.rect(f.w * 0.14, f.h * 0.08, f.w * 0.86, f.h * 0.16, kDarkMetal);
    f.c.rect(f.w * 0.16, f.h * 0.16, f.w * 0.84, f.h * 0.19, {220, 150, 240});
    f.c.line(f.w * 0.2, f.h * 0.08, f.w * 0.2, 0, 2, kDarkMetal);
    f.c.line(f.w * 0.8, f.h * 0.08, f.w * 0.8, 0, 2, kDarkMetal);
    // The cone of light is painted before the plants, so they keep their own colours. Its upper
    // corners are the ends of the lamp's bright strip.
    f.c.polygon({{f.w * 0.16, f.h * 0.19},
                 {f.w * 0.84, f.h * 0.19},
                 {f.w * 0.94, f.floor},
                 {f.w * 0.06, f.floor}},
                {230, 200, 250}, 0.35);
    pottedPlant(f, f.w * 0.32, 0.7);
    pottedPlant(f, f.w * 0.68, 0.75);
}

void drawSkull(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.38, r = f.h * 0.28;
    shadow(f, cx, r);
    f.c.ellipse(cx, cy, r * 0.95, r, kBone);
    // The jaw is a block overlapping the skull, with a flat ellipse under it for the chin, all in
    // one colour so no seams show.
    f.c.rect(cx - r * 0.55, cy + r * 0.5, cx + r * 0.55, cy + r * 1.15, kBone); // jaw
    f.c.ellipse(cx, cy + r * 1.15, r * 0.55, r * 0.2, kBone);
    Rgb hollow{90, 80, 70};
    f.c.ellipse(cx - r * 0.38, cy + r * 0.15, r * 0.24, r * 0.22, hollow);
    f.c.ellipse(cx + r * 0.38, cy + r * 0.15, r * 0.24, r * 0.22, hollow);
    f.c.polygon({{cx, cy + r * 0.35}, {cx - r * 0.1, cy + r * 0.6}, {cx + r * 0.1, cy + r * 0.6}},
                hollow);
    // Seven upright lines, crossed by one level line at 0.95 r, make two rows of teeth.
    for (int k = -3; k <= 3; ++k)
        f.c.line(cx + k * r * 0.12, cy + r * 0.85, cx + k * r * 0.12, cy + r * 1.05, 1.5, hollow);
    f.c.line(cx - r * 0.45, cy + r * 0.95, cx + r * 0.45, cy + r * 0.95, 1, hollow);
    f.c.rect(cx - r * 0.7, f.floor - 8, cx + r * 0.7, f.floor, kWood); // the stand
    // The rod starts at 1.3 r below the centre while the chin ends at 1.35 r, so the skull is
    // joined to its stand.
    f.c.line(cx, cy + r * 1.3, cx, f.floor - 8, 4, kDarkMetal);
}

void drawInsect(Frame& f) {
    double x0 = f.w * 0.14, x1 = f.w * 0.86, y0 = f.h * 0.08, y1 = f.floor;
    shadow(f, f.w / 2, f.w * 0.38);
    f.c.rect(x0, y0, x1, y1, kWood);
    f.c.rect(x0 + 6, y0 + 6, x1 - 6, y1 - 6, {250, 250, 246}); // cotton bed
    double bx = f.w * 0.36, by = (y0 + y1) / 2;                // a beetle
    // Three pairs of legs, mirrored by s. They start 10 units apart and end 14 apart, which
    // spreads them, and the body drawn next hides their inner ends.
    for (int k = -1; k <= 1; ++k)
        for (int s : {-1, 1})
            f.c.line(bx + s * 6, by + k * 10, bx + s * 22, by + k * 14 + 6, 1.5, kInk);
    f.c.line(bx - 3, by - 22, bx - 10, by - 34, 1, kInk);
    f.c.line(bx + 3, by - 22, bx + 10, by - 34, 1, kInk);
    f.c.ellipse(bx, by + 4, 12, 18, f.seed % 2 ? Rgb{40, 120, 90} : Rgb{140, 50, 40});
    f.c.ellipse(bx, by - 18, 6, 5, kInk);
    f.c.line(bx, by - 12, bx, by + 20, 1, kInk);
    double ux = f.w * 0.66, uy = by - 4; // a butterfly
    Rgb wing = accent(f.seed + 3);
    for (int s : {-1, 1}) {
        f.c.ellipse(ux + s * 16, uy - 8, 15, 14, wing);
        f.c.ellipse(ux + s * 12, uy + 12, 10, 10, mix(wing, kInk, 0.2));
        f.c.ellipse(ux + s * 18, uy - 10, 4, 4, kWhite);
    }
    f.c.line(ux, uy - 16, ux, uy + 18, 3, kInk);
    // The pale tint over the whole case makes the insects look as if they were under glass; drawn
    // any earlier it would lie beneath them.
    f.c.rect(x0, y0, x1, y1, kGlass, 0.15); // the glass lid
}

void drawOwlPellet(Frame& f) {
    double cx = f.w * 0.38, cy = f.floor - f.h * 0.2;
    shadow(f, cx, f.w * 0.22);
    Rgb fur{130, 116, 104};
    f.c.ellipse(cx, cy, f.w * 0.22, f.h * 0.17, fur);
    for (int k = 0; k < 30; ++k) { // the felted fur
        // Mixes the seed and k into scattered bits without a random generator, so the same seed
        // gives the same fur. The factors are unsigned because the product overflows, and unsigned
        // arithmetic wraps where signed overflow would be undefined.
        uint32_t s = f.seed * 2654435761u + static_cast<uint32_t>(k) * 40503u;
        // The angle is 0 to 6.27, almost the full circle, and the distance 0 to 0.99 from higher
        // bits, so the two vary apart from each other. With seed 0 and k = 1, s is 40503: the
        // angle is 3.11 and the distance 0.39. The strokes start inside 0.19 by 0.14 of the frame,
        // within the pellet's 0.22 by 0.17.
        double a = (s % 628) / 100.0, d = (s >> 10) % 100 / 100.0;
        double x = cx + std::cos(a) * f.w * 0.19 * d, y = cy + std::sin(a) * f.h * 0.14 * d;
        f.c.line(x, y, x + 4, y + 2, 1.5, mix(fur, kInk, 0.3));
    }
    f.c.line(cx - 16, cy - 4, cx + 18, cy + 4, 4, kBone); // bones showing through
    f.c.ellipse(cx - 18, cy - 5, 4, 4, kBone);
    f.c.ellipse(cx + 20, cy + 5, 4, 4, kBone);
    double bx = f.w * 0.76, by = f.floor - 8;                       // the bones sorted out
    f.c.ellipse(bx, by - f.h * 0.2, f.w * 0.07, f.h * 0.07, kBone); // a vole's skull
    f.c.polygon({{bx + f.w * 0.05, by - f.h * 0.24},
                 {bx + f.w * 0.12, by - f.h * 0.19},
                 {bx + f.w * 0.05, by - f.h * 0.15}},
                kBone);
    f.c.ellipse(bx + f.w * 0.02, by - f.h * 0.21, 3, 3, kInk);
    for (int k = 0; k < 3; ++k) { // long bones with knobbed ends
        // The bones lie one above the other and get shorter, by 4 units on the left and 6 on the
        // right. In a frame of 300 they are 60, 50 and 40 long.
        double y = by - k * f.h * 0.05, x0 = bx - f.w * 0.1 + k * 4, x1 = bx + f.w * 0.1 - k * 6;
        f.c.line(x0, y, x1, y - 2, 3, kBone);
        f.c.ellipse(x0, y, 3.5, 3.5, kBone);
        f.c.ellipse(x1, y - 2, 3.5, 3.5, kBone);
    }
}

// --- microscopes and slides --------------------------------------------------

void drawMagnifier(Frame& f) {
    double cx = f.w * 0.42, cy = f.h * 0.4, r = f.h * 0.26;
    // The handle starts just inside the rim, 0.99 r from the centre, and is drawn first so that
    // the lens and its ring cover the joint.
    f.c.line(cx + r * 0.7, cy + r * 0.7, cx + r * 1.9, cy + r * 1.6, 12, accent(f.seed));
    f.c.ellipse(cx, cy, r, r, {226, 240, 248});
    f.c.ring(cx, cy, r, r, 6, kRubber);
    // These angles have a negative sine and cosine, which puts the gleam at the upper left of the
    // lens.
    f.c.arc(cx, cy, r * 0.7, r * 0.7, kPi * 1.1, kPi * 1.4, 3, kWhite);
}

void drawSlideBox(Frame& f) {
    double x0 = f.w * 0.16, x1 = f.w * 0.84, top = f.h * 0.44;
    Rgb box = f.seed % 2 ? Rgb{170, 120, 70} : Rgb{60, 90, 140};
    shadow(f, f.w / 2, f.w * 0.4);
    f.c.polygon({{x0, top}, {x0 + 10, f.h * 0.08}, {x1 - 10, f.h * 0.08}, {x1, top}},
                mix(box, kWhite, 0.2)); // open lid
    for (int k = 0; k < 10; ++k) {      // slides standing in their slots
        // The slides share the inner width evenly, with 8 units of margin. They reach 4 units
        // below the edge of the box and are painted before its front, which hides their lower
        // ends. Every third label, starting with the first, is coloured.
        double x = x0 + 8 + k * (x1 - x0 - 16) / 10;
        f.c.rect(x, top - 16, x + 3, top + 4, kGlass);
        f.c.rect(x, top - 16, x + 3, top - 10, k % 3 ? kWhite : accent(f.seed + k));
    }
    f.c.rect(x0, top, x1, f.floor, box);
    f.c.rect(x0 + 10, top + 10, x0 + 60, top + 24, kWhite);
}

// --- models -------------------------------------------------------------------

void drawSkeleton(Frame& f) {
    // The bones are measured in s, the height from top to floor, and not in the frame's width, so
    // the figure keeps its proportions in a wide or narrow frame. The stand's pole is drawn first
    // and stays behind them.
    double cx = f.w / 2, top = f.h * 0.06, s = (f.floor - top);
    f.c.rect(cx - f.w * 0.16, f.floor - 6, cx + f.w * 0.16, f.floor, kDarkMetal);
    f.c.line(cx + f.w * 0.12, f.floor - 6, cx + f.w * 0.12, top + s * 0.1, 2, kDarkMetal);
    f.c.ellipse(cx, top + s * 0.07, s * 0.06, s * 0.07, kBone); // skull
    f.c.ellipse(cx - s * 0.02, top + s * 0.07, 2, 2, kInk);
    f.c.ellipse(cx + s * 0.02, top + s * 0.07, 2, 2, kInk);
    f.c.line(cx, top + s * 0.14, cx, top + s * 0.5, 3, kBone); // spine
    // Five ribs, each the lower half of an ellipse. Going down they are 0.045 s apart and their
    // half width shrinks from 0.1 s to 0.08 s.
    for (int k = 0; k < 5; ++k)
        f.c.arc(cx, top + s * (0.22 + 0.045 * k), s * (0.1 - 0.005 * k), s * 0.03, 0, kPi, 2,
                kBone); // ribs
    f.c.line(cx - s * 0.11, top + s * 0.17, cx + s * 0.11, top + s * 0.17, 2.5, kBone);
    // side mirrors the limbs. The lower part of an arm or leg starts at the point where the upper
    // part ends, so an elbow or knee has to be moved in both calls.
    for (int side : {-1, 1}) {
        f.c.line(cx + side * s * 0.11, top + s * 0.17, cx + side * s * 0.15, top + s * 0.36, 2.5,
                 kBone); // arms
        f.c.line(cx + side * s * 0.15, top + s * 0.36, cx + side * s * 0.17, top + s * 0.52, 2,
                 kBone);
        f.c.line(cx + side * s * 0.05, top + s * 0.54, cx + side * s * 0.07, top + s * 0.76, 3,
                 kBone); // legs
        f.c.line(cx + side * s * 0.07, top + s * 0.76, cx + side * s * 0.07, top + s * 0.96, 2.5,
                 kBone);
    }
    // The pelvis covers 0.49 s to 0.57 s, which hides the end of the spine at 0.5 s and the tops
    // of the legs at 0.54 s. That is why it is drawn last.
    f.c.ellipse(cx, top + s * 0.53, s * 0.08, s * 0.04, kBone); // pelvis
}

void drawCell(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.44, rx = f.w * 0.34, ry = f.h * 0.32;
    shadow(f, cx, rx * 0.8);
    f.c.ellipse(cx, cy, rx, ry, f.seed % 2 ? Rgb{170, 220, 150} : Rgb{240, 210, 180});
    // The membrane tests the same bit of the seed as the fill, so the green rim goes with the
    // green cell and the brown one with the other.
    f.c.ring(cx, cy, rx, ry, 4, f.seed % 2 ? Rgb{60, 130, 60} : Rgb{200, 140, 110});
    f.c.ellipse(cx - rx * 0.15, cy - ry * 0.05, rx * 0.24, ry * 0.28, {150, 110, 190}); // nucleus
    f.c.ellipse(cx - rx * 0.12, cy - ry * 0.08, rx * 0.07, ry * 0.08, {100, 60, 150});
    for (int k = 0; k < 3; ++k) // mitochondria
        f.c.ellipse(cx + rx * (0.35 + 0.1 * (k % 2)), cy + ry * (-0.4 + 0.4 * k), rx * 0.12,
                    ry * 0.07, {230, 120, 80});
    for (int k = 0; k < 5; ++k)
        f.c.ellipse(cx + rx * (-0.6 + 0.12 * k), cy + ry * (0.5 - 0.05 * k), 3, 3, {80, 80, 160});
}

void drawMolecule(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.44, r = f.h * 0.26;
    Pts atoms{{cx, cy}};
    for (int k = 0; k < 4; ++k) {
        // The outer atoms are 99 degrees apart, starting at 27, and the seed turns them all by 0
        // to 0.6 radians. They are pushed 1.3 times as far sideways as up or down.
        double a = kPi * (0.15 + 0.55 * k) + (f.seed % 7) * 0.1;
        atoms.emplace_back(cx + std::cos(a) * r * 1.3, cy + std::sin(a) * r);
    }
    // Index 0 is the central atom, so both loops start at 1. The bonds are drawn first, and the
    // balls then cover their ends.
    for (size_t k = 1; k < atoms.size(); ++k)
        f.c.line(cx, cy, atoms[k].first, atoms[k].second, 5, {180, 180, 180});
    f.c.ellipse(cx, cy, 20, 20, kInk);
    f.c.ellipse(cx - 6, cy - 6, 5, 5, {120, 120, 130});
    for (size_t k = 1; k < atoms.size(); ++k) {
        Rgb col = k % 2 ? Rgb{236, 236, 236} : Rgb{220, 50, 40};
        f.c.ellipse(atoms[k].first, atoms[k].second, 13, 13, col);
        f.c.ellipse(atoms[k].first - 4, atoms[k].second - 4, 3, 3, kWhite);
    }
}

// --- earth science -------------------------------------------------------------

void drawCrystal(Frame& f) {
    double base = f.floor - 6;
    shadow(f, f.w / 2, f.w * 0.3);
    Rgb col = f.seed % 3 == 0   ? Rgb{200, 170, 230}
              : f.seed % 3 == 1 ? Rgb{220, 230, 240}
                                : Rgb{240, 200, 190};
    f.c.ellipse(f.w / 2, base, f.w * 0.3, f.h * 0.07, {140, 130, 120}); // the matrix
    // One lean for each of the five crystals, from left to right, so they fan outward. The loop's
    // count and this list have to match.
    static const double lean[] = {-0.5, -0.2, 0.05, 0.3, 0.55};
    for (int k = 0; k < 5; ++k) {
        // Since 7 leaves 1 when divided by 3, the heights cycle with k: seed 0 gives 0.32, 0.44,
        // 0.56, 0.32 and 0.44 of the frame, and another seed starts the cycle elsewhere.
        double bx = f.w * (0.32 + 0.09 * k), hgt = f.h * (0.32 + 0.12 * ((k * 7 + f.seed) % 3));
        // The tip moves sideways by half the height times the lean, while the foot stays on the
        // matrix. Ten units below the tip the sides bend in to the point.
        double tx = bx + lean[k] * hgt * 0.5, ty = base - hgt, w = f.w * 0.045;
        Rgb face = k % 2 ? col : mix(col, kWhite, 0.3);
        f.c.polygon(
            {{bx - w, base}, {tx - w, ty + 10}, {tx, ty}, {tx + w, ty + 10}, {bx + w, base}}, face);
        f.c.line(bx, base, tx, ty, 1, mix(col, kInk, 0.3));
    }
}

void drawFossil(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.46;
    shadow(f, cx, f.w * 0.34);
    f.c.ellipse(cx, cy, f.w * 0.36, f.h * 0.34, {200, 186, 160}); // the slab
    Rgb shell{150, 120, 90};
    double r = f.h * 0.27;
    Pts spiral;
    for (int k = 0; k <= 80; ++k) {
        // The radius shrinks by the same factor for equal angles, to about a third per turn. After
        // 80 steps the angle is 12.8, two turns, and the radius a tenth of r.
        double a = k * 0.16, rr = r * std::exp(-0.18 * a);
        spiral.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    f.c.outline(spiral, 3, shell, false);
    for (int k = 0; k < 28; ++k) { // ribs
        // The ribs use the spiral's own formula with wider steps, so they start on the line; the
        // rate -0.18 has to be the same in both. They run in to 0.72 of the radius, which stops
        // short of the next turn at about 0.32.
        double a = k * 0.4, rr = r * std::exp(-0.18 * a);
        f.c.line(cx + std::cos(a) * rr, cy + std::sin(a) * rr, cx + std::cos(a) * rr * 0.72,
                 cy + std::sin(a) * rr * 0.72, 1.5, shell);
    }
}

void drawCollection(Frame& f) {
    double x0 = f.w * 0.1, x1 = f.w * 0.9, y0 = f.h * 0.2, y1 = f.floor;
    shadow(f, f.w / 2, f.w * 0.42);
    f.c.rect(x0, y0, x1, y1, {220, 200, 160});
    static const Rgb stones[] = {{150, 140, 128}, {210, 200, 200}, {120, 110, 140},
                                 {190, 110, 90},  {80, 80, 86},    {230, 220, 180},
                                 {160, 180, 150}, {200, 150, 200}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            // Two rows of four compartments share the inner area, with 4 units left between them.
            // r is the row and c the column.
            double cx0 = x0 + 6 + c * (x1 - x0 - 12) / 4, cy0 = y0 + 6 + r * (y1 - y0 - 12) / 2;
            double cw = (x1 - x0 - 12) / 4 - 4, ch = (y1 - y0 - 12) / 2 - 4;
            f.c.rect(cx0, cy0, cx0 + cw, cy0 + ch, {248, 244, 232});
            // The seed only turns the list: eight compartments and eight stones mean that each
            // stone appears once, starting at another one. With seed 3 the first compartment holds
            // stone 3.
            Rgb s = stones[(r * 4 + c + f.seed) % 8];
            f.c.polygon({{cx0 + cw * 0.2, cy0 + ch * 0.7},
                         {cx0 + cw * 0.3, cy0 + ch * 0.3},
                         {cx0 + cw * 0.65, cy0 + ch * 0.2},
                         {cx0 + cw * 0.85, cy0 + ch * 0.55},
                         {cx0 + cw * 0.6, cy0 + ch * 0.85}},
                        s);
            f.c.rect(cx0 + 2, cy0 + ch - 5, cx0 + cw * 0.4, cy0 + ch - 2, kInk); // number
        }
}

void drawWeather(Frame& f) {
    double cx = f.w * 0.4, top = f.h * 0.28;
    f.c.line(cx, top, cx, f.floor, 4, kDarkMetal);
    f.c.rect(cx - 16, f.floor - 6, cx + 16, f.floor, kDarkMetal);
    double armY = top;
    for (int k = 0; k < 3; ++k) { // anemometer cups
        // Three cups at steps of 120 degrees, turned by 0.3 so that none lies straight to the
        // side. The circle is squeezed to 0.06 of the height, which shows it from the side.
        double a = k * 2 * kPi / 3 + 0.3;
        double ex = cx + std::cos(a) * f.w * 0.16, ey = armY + std::sin(a) * f.h * 0.06;
        f.c.line(cx, armY, ex, ey, 2, kDarkMetal);
        f.c.ellipse(ex, ey, 9, 7, accent(f.seed));
        f.c.ellipse(ex + 2, ey, 5, 4, mix(accent(f.seed), kInk, 0.4));
    }
    f.c.polygon({{cx, top - 30}, {cx + 24, top - 24}, {cx, top - 18}}, {210, 50, 40}); // vane
    f.c.line(cx - 24, top - 24, cx + 24, top - 24, 2, kDarkMetal);
    double gx = f.w * 0.75, gw = f.w * 0.06, gt = f.h * 0.42; // the rain gauge
    shadow(f, gx, gw);
    f.c.rect(gx - gw, gt, gx + gw, f.floor, kGlass, 0.9);
    // The water stands at 40 percent of the gauge. The funnel above ends at the gauge's own width,
    // so the two join without a step.
    f.c.rect(gx - gw + 2, f.floor - (f.floor - gt) * 0.4, gx + gw - 2, f.floor - 2,
             {120, 180, 230});
    f.c.polygon({{gx - gw * 1.8, gt - 14}, {gx + gw * 1.8, gt - 14}, {gx + gw, gt}, {gx - gw, gt}},
                kGlass);
    for (int k = 1; k < 6; ++k)
        f.c.line(gx - gw, gt + k * (f.floor - gt) / 6, gx - gw + 6, gt + k * (f.floor - gt) / 6, 1,
                 kInk);
}

void drawMap(Frame& f) {
    double x0 = f.w * 0.1, x1 = f.w * 0.9, y0 = f.h * 0.12, y1 = f.floor - 4;
    Rgb sea{150, 200, 236};
    shadow(f, f.w / 2, f.w * 0.4);
    for (int k = 0; k < 4; ++k) { // folded panels
        double a = x0 + (x1 - x0) * k / 4, b = x0 + (x1 - x0) * (k + 1) / 4;
        // The lift makes neighbouring panels meet along their fold. On top, an even panel falls
        // from y0 to y0 + 6 and the odd one after it rises from y0 + 6 back to y0; at the bottom
        // both meet at y1 where an even panel ends. Changing one 6 without the others opens gaps.
        double lift = k % 2 ? 6 : 0;
        f.c.polygon({{a, y0 + lift}, {b, y0 + 6 - lift}, {b, y1 - lift}, {a, y1 - 6 + lift}},
                    k % 2 ? mix(sea, kInk, 0.08) : sea);
    }
    // The land, road and river use fixed offsets from the corners and lie over the finished
    // panels. In a wider frame the panels stretch while the land keeps its size.
    f.c.polygon({{x0 + 20, y0 + 30},
                 {x0 + 70, y0 + 20},
                 {x0 + 110, y0 + 50},
                 {x0 + 90, y1 - 30},
                 {x0 + 40, y1 - 20}},
                {150, 196, 110}); // land
    f.c.polygon({{x1 - 70, y0 + 40}, {x1 - 20, y0 + 30}, {x1 - 30, y0 + 80}}, {200, 180, 120});
    f.c.line(x0 + 40, y0 + 50, x0 + 90, y0 + 60, 1.5, {200, 60, 50}); // a road
    f.c.outline({{x0 + 110, y1 - 20}, {x0 + 140, y1 - 40}, {x1 - 50, y1 - 30}}, 1.5, {60, 110, 180},
                false);
}

// --- physics -----------------------------------------------------------------

void resistor(Canvas& c, double x0, double x1, double y, double s, uint32_t seed) {
    // The wire runs the whole length and the body covers its middle, from 30 to 70 percent. s is
    // the body's thickness, drawn as a thick line around y.
    c.line(x0, y, x1, y, 2, kMetal);
    double a = x0 + (x1 - x0) * 0.3, b = x0 + (x1 - x0) * 0.7;
    c.line(a, y, b, y, s, {220, 196, 150});
    // The bands start 6 units inside the body and are a quarter of the remaining length apart,
    // which leaves a wider gap at the right end. From x0 = 24 to x1 = 180 the body spans 70.8 to
    // 133.2 and the bands are at 76.8, 89.4, 102 and 114.6.
    for (int k = 0; k < 4; ++k)
        c.line(a + 6 + k * (b - a - 12) / 4, y - s / 2 + 1, a + 6 + k * (b - a - 12) / 4,
               y + s / 2 - 1, 3, accent(seed + static_cast<uint32_t>(k) * 3));
}

void drawComponents(Frame& f) {
    resistor(f.c, f.w * 0.08, f.w * 0.6, f.h * 0.3, 14, f.seed);
    resistor(f.c, f.w * 0.12, f.w * 0.64, f.h * 0.5, 12, f.seed + 1);
    double cx = f.w * 0.78, top = f.h * 0.3; // a capacitor
    // The capacitor's legs start at its lower edge, 0.62 of the height, and differ slightly in
    // length.
    f.c.line(cx - 6, f.h * 0.62, cx - 6, f.floor - 2, 2, kMetal);
    f.c.line(cx + 6, f.h * 0.62, cx + 6, f.floor - 4, 2, kMetal);
    f.c.rect(cx - 16, top, cx + 16, f.h * 0.62, {40, 70, 150});
    f.c.ellipse(cx, top, 16, 5, {170, 180, 190});
    f.c.rect(cx + 8, top + 4, cx + 12, f.h * 0.6, {200, 210, 230});
    double sx = f.w * 0.3, sy = f.floor - 16; // a switch
    f.c.rect(sx - 30, sy, sx + 30, f.floor - 4, kWood);
    f.c.line(sx - 20, sy - 2, sx + 18, sy - 14, 4, kMetal);
}

// (x, y) is the end of the wire; the clip reaches 20 units to the right of it.
void clip(Canvas& c, double x, double y, Rgb col) {
    c.polygon({{x, y - 5}, {x + 20, y - 2}, {x + 20, y + 2}, {x, y + 5}}, col);
    c.line(x + 6, y - 5, x + 18, y - 8, 2, kMetal);
}

void drawLeads(Frame& f) {
    for (int k = 0; k < 2; ++k) {
        Rgb col = k ? kRubber : Rgb{210, 40, 40};
        double cy = f.h * (0.4 + 0.18 * k);
        Pts wire;
        for (int n = 0; n <= 40; ++n) {
            double t = n / 40.0;
            // The wire is a sine of one and a half waves, and the second one is shifted by a
            // radian so the two do not run parallel. It spans 0.14 to 0.76 of the width, exactly
            // between the plug and the clip.
            wire.emplace_back(f.w * (0.14 + 0.62 * t), cy + std::sin(t * kPi * 3 + k) * f.h * 0.1);
        }
        f.c.outline(wire, 3, col, false);
        // The ends take their height from the wire's own first and last points, because the
        // shifted wave does not end where it began. In a frame 200 high the second wire starts at
        // 132.8 and ends at 99.2.
        clip(f.c, f.w * 0.76, wire.back().second, col);
        f.c.rect(f.w * 0.06, wire.front().second - 4, f.w * 0.14, wire.front().second + 4, col);
    }
}

// A battery standing on bottom: the wrapper, its top fifth in metal, and a contact that rises 5
// units above h. The plus sign is centred at half the height.
void cell(Canvas& c, double cx, double bottom, double w, double h, Rgb wrap) {
    c.rect(cx - w / 2, bottom - h, cx + w / 2, bottom, wrap);
    c.rect(cx - w / 2, bottom - h, cx + w / 2, bottom - h * 0.8, kMetal);
    c.rect(cx - w / 6, bottom - h - 5, cx + w / 6, bottom - h, kMetal);
    c.line(cx - 5, bottom - h * 0.5, cx + 5, bottom - h * 0.5, 2, kWhite); // +
    c.line(cx, bottom - h * 0.5 - 5, cx, bottom - h * 0.5 + 5, 2, kWhite);
}

void drawBattery(Frame& f) {
    for (int k = 0; k < 3; ++k) {
        double cx = f.w * (0.28 + 0.2 * k);
        shadow(f, cx, f.w * 0.08);
        cell(f.c, cx, f.floor, f.w * 0.14, f.h * (0.5 - 0.06 * k), accent(f.seed + k));
    }
}

void drawCircuit(Frame& f) {
    double x0 = f.w * 0.1, x1 = f.w * 0.9, y0 = f.h * 0.3, y1 = f.floor - 4;
    shadow(f, f.w / 2, f.w * 0.42);
    f.c.rect(x0, y0, x1, y1, kWood);
    double a = x0 + 30, b = x1 - 30, top = y0 + 16, bot = y1 - 14;
    // The wire is one closed loop, and the parts are then laid over it: the battery on the left
    // side, the lamp on the top and the switch on the right. Their positions are taken from the
    // loop's edges, so they stay on the wire when it moves.
    f.c.outline({{a, top}, {b, top}, {b, bot}, {a, bot}}, 2.5, {200, 60, 40});     // wires
    f.c.rect(a - 14, (top + bot) / 2 - 10, a + 14, (top + bot) / 2 + 10, kRubber); // battery
    f.c.rect(a - 12, (top + bot) / 2 - 8, a - 4, (top + bot) / 2 + 8, accent(f.seed));
    double lx = (a + b) / 2; // lamp
    f.c.ellipse(lx, top - 14, 12, 12, {252, 240, 160});
    f.c.rect(lx - 6, top - 4, lx + 6, top + 4, kMetal);
    f.c.ellipse(b, (top + bot) / 2, 8, 8, kDarkMetal); // switch
    f.c.line(b, (top + bot) / 2, b + 4, (top + bot) / 2 + 20, 3, kMetal);
}

void drawPowerSupply(Frame& f) {
    double x0 = f.w * 0.16, x1 = f.w * 0.84, top = f.h * 0.24;
    shadow(f, f.w / 2, f.w * 0.36);
    f.c.rect(x0, top, x1, f.floor, f.seed % 2 ? Rgb{70, 76, 86} : Rgb{220, 220, 212});
    f.c.rect(x0 + 8, top + 8, x0 + (x1 - x0) * 0.45, top + 40, kWhite); // the dial of a meter
    // The scale of the meter is the upper part of an ellipse around the lower edge of the dial,
    // and the needle in the next line starts from that same centre.
    f.c.arc(x0 + (x1 - x0) * 0.26, top + 40, 22, 24, kPi * 1.15, kPi * 1.85, 1.5, kInk);
    f.c.line(x0 + (x1 - x0) * 0.26, top + 40, x0 + (x1 - x0) * 0.32, top + 20, 1.5, {210, 40, 40});
    f.c.ellipse(x1 - 30, top + 26, 13, 13, kRubber); // knob
    f.c.line(x1 - 30, top + 26, x1 - 24, top + 16, 2, kWhite);
    f.c.ellipse(x0 + 24, f.floor - 16, 7, 7, {210, 40, 40}); // terminals
    f.c.ellipse(x0 + 48, f.floor - 16, 7, 7, kRubber);
    f.c.rect(x1 - 40, f.floor - 22, x1 - 20, f.floor - 12, accent(f.seed));
}

void drawOpticsBench(Frame& f) {
    double y = f.floor - 12;
    f.c.rect(f.w * 0.04, y, f.w * 0.96, y + 8, kDarkMetal);
    f.c.rect(f.w * 0.06, y - 34, f.w * 0.2, y, kInk); // light source
    f.c.ellipse(f.w * 0.2, y - 20, 4, 8, {252, 240, 160});
    // The ray leaves the lamp level at y - 20 and splits at the lens into two that land 20 units
    // above and below that level. The screen spans y - 56 to y and catches both. The lens is
    // painted after the rays and covers the point where they part.
    f.c.line(f.w * 0.2, y - 20, f.w * 0.5, y - 20, 2, {250, 220, 80});
    f.c.line(f.w * 0.5, y - 20, f.w * 0.84, y - 40, 1.5, {250, 220, 80});
    f.c.line(f.w * 0.5, y - 20, f.w * 0.84, y, 1.5, {250, 220, 80});
    f.c.rect(f.w * 0.5 - 2, y - 6, f.w * 0.5 + 2, y, kMetal);
    f.c.ellipse(f.w * 0.5, y - 24, 5, 20, kGlass); // lens
    f.c.ring(f.w * 0.5, y - 24, 6, 21, 2, kDarkMetal);
    f.c.rect(f.w * 0.84, y - 56, f.w * 0.88, y, kWhite); // screen
    f.c.rect(f.w * 0.88, y - 56, f.w * 0.89, y, kInk);
}

void drawPrism(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.5, s = f.h * 0.3;
    f.c.line(f.w * 0.04, cy + s * 0.3, cx - s * 0.3, cy, 3, kWhite);
    f.c.line(f.w * 0.04, cy + s * 0.3, cx - s * 0.3, cy, 1, kInk);
    static const Rgb bands[] = {{220, 40, 40}, {240, 140, 30}, {240, 220, 40},
                                {60, 170, 70}, {50, 100, 220}, {120, 60, 180}};
    // The bands leave one point and fan out, 0.25 s apart at the right: from 0.3 s above the
    // centre to 0.95 s below it. The prism is painted over them afterwards, so they seem to come
    // out of its side.
    for (int k = 0; k < 6; ++k)
        f.c.line(cx + s * 0.3, cy + s * 0.1, f.w * 0.96, cy - s * 0.3 + k * s * 0.25, 3.5,
                 bands[k]);
    Pts tri{{cx - s * 0.7, cy + s * 0.6}, {cx + s * 0.7, cy + s * 0.6}, {cx, cy - s * 0.7}};
    f.c.polygon(tri, {210, 232, 244}, 0.85);
    f.c.outline(tri, 2, kGlassEdge);
}

void drawPulley(Frame& f) {
    double cx = f.w / 2, cy = f.h * 0.26, r = f.h * 0.12;
    f.c.rect(f.w * 0.2, 0, f.w * 0.8, f.h * 0.05, kWood);
    f.c.line(cx, f.h * 0.05, cx, cy, 3, kDarkMetal);
    // The cord hangs from both sides of the wheel at cx - r and cx + r, and the wheel is drawn
    // over its upper ends. Each mass starts at the height where its side of the cord stops.
    f.c.line(cx - r, cy, cx - r, f.h * 0.62, 2, {150, 110, 70}); // the cord
    f.c.line(cx + r, cy, cx + r, f.h * 0.5, 2, {150, 110, 70});
    f.c.ellipse(cx, cy, r, r, kMetal);
    f.c.ring(cx, cy, r, r, 3, kDarkMetal);
    f.c.ellipse(cx, cy, 3, 3, kInk);
    f.c.rect(cx - r - 10, f.h * 0.62, cx - r + 10, f.h * 0.62 + 24, accent(f.seed)); // mass
    f.c.rect(cx + r - 7, f.h * 0.5, cx + r + 7, f.h * 0.5 + 16, accent(f.seed + 1));
}

void drawTuningFork(Frame& f) {
    double cx = f.w * 0.45, bottom = f.floor - f.h * 0.18;
    shadow(f, f.w / 2, f.w * 0.34);
    f.c.rect(f.w * 0.16, bottom, f.w * 0.84, f.floor, kWood); // resonance box
    f.c.ellipse(f.w * 0.7, (bottom + f.floor) / 2, 6, 5, {90, 60, 30});
    f.c.line(cx, bottom, cx, bottom - f.h * 0.1, 5, kMetal);
    // Angles 0 to pi give the bowl of the U, 10 units to either side, and the prongs rise from its
    // ends. The stem and the bowl meet exactly at f.h = 200, where both are 20 units above the
    // box; the bowl's depth of 8 does not scale.
    f.c.arc(cx, bottom - f.h * 0.14, 10, 8, 0, kPi, 5, kMetal);
    f.c.line(cx - 10, bottom - f.h * 0.14, cx - 10, f.h * 0.12, 5, kMetal);
    f.c.line(cx + 10, bottom - f.h * 0.14, cx + 10, f.h * 0.12, 5, kMetal);
    // Arcs within 45 degrees of the level, so they open to the right, with half widths of 22, 30
    // and 38.
    for (int k = 1; k <= 3; ++k) // the sound
        f.c.arc(cx, f.h * 0.2, 14 + k * 8, 12 + k * 6, -kPi * 0.25, kPi * 0.25, 1.5,
                accent(f.seed));
}

void drawRocket(Frame& f) {
    double cx = f.w / 2, top = f.h * 0.08, bottom = f.h * 0.64, r = f.w * 0.06;
    Rgb body = kWhite, trim = accent(f.seed);
    // The exhaust and the fins come before the hull, whose edges then cover theirs, so the parts
    // fit together without a seam.
    f.c.polygon({{cx - r * 0.7, bottom}, {cx, bottom + f.h * 0.16}, {cx + r * 0.7, bottom}},
                kFlame);
    f.c.polygon({{cx - r, bottom}, {cx - r * 2.2, bottom + f.h * 0.1}, {cx - r, bottom - 20}},
                trim);
    f.c.polygon({{cx + r, bottom}, {cx + r * 2.2, bottom + f.h * 0.1}, {cx + r, bottom - 20}},
                trim);
    f.c.rect(cx - r, top + f.h * 0.14, cx + r, bottom, body);
    f.c.polygon({{cx - r, top + f.h * 0.14}, {cx, top}, {cx + r, top + f.h * 0.14}}, trim);
    f.c.ellipse(cx, top + f.h * 0.26, r * 0.5, r * 0.5, {120, 180, 230});
    f.c.outline({{cx - r, top + f.h * 0.14},
                 {cx - r, bottom},
                 {cx + r, bottom},
                 {cx + r, top + f.h * 0.14}},
                1.5, {170, 176, 186});
    f.c.rect(cx - f.w * 0.2, f.floor - 6, cx + f.w * 0.2, f.floor, kDarkMetal); // launch pad
    f.c.line(cx + f.w * 0.14, f.floor - 6, cx + f.w * 0.14, f.h * 0.2, 2, kMetal);
}

void drawSolar(Frame& f) {
    double x0 = f.w * 0.12, x1 = f.w * 0.7, y0 = f.h * 0.2, y1 = f.h * 0.56, sk = f.w * 0.08;
    f.c.ellipse(f.w * 0.86, f.h * 0.14, 14, 14, {250, 200, 40}); // the sun
    f.c.line(f.w * 0.4, y1, f.w * 0.4, f.floor - 4, 4, kDarkMetal);
    f.c.rect(f.w * 0.3, f.floor - 6, f.w * 0.5, f.floor, kDarkMetal);
    f.c.polygon({{x0 + sk, y0}, {x1 + sk, y0}, {x1, y1}, {x0, y1}}, {40, 60, 120});
    // Three lines each way divide the panel. The upper edge is shifted right by sk, so a level
    // line at t is shifted by sk * (1 - t): all of it at the top, nothing at the bottom.
    for (int k = 1; k < 4; ++k) {
        double t = k / 4.0;
        f.c.line(x0 + sk + (x1 - x0) * t, y0, x0 + (x1 - x0) * t, y1, 1.5, {180, 190, 210});
        f.c.line(x0 + sk * (1 - t), y0 + (y1 - y0) * t, x1 + sk * (1 - t), y0 + (y1 - y0) * t, 1.5,
                 {180, 190, 210});
    }
    double mx = f.w * 0.8, my = f.floor - 24; // a little motor with a fan
    f.c.line(x1, y1 - 4, mx, my, 1.5, {210, 40, 40});
    f.c.rect(mx - 10, my, mx + 10, f.floor, accent(f.seed));
    f.c.ellipse(mx, my - 14, 4, 14, {220, 220, 220});
}

void drawTelescope(Frame& f) {
    double hx = f.w * 0.5, hy = f.h * 0.44;
    for (int s : {-1, 0, 1}) // tripod
        f.c.line(hx, hy, hx + s * f.w * 0.2, f.floor, 3, kDarkMetal);
    // The tube is one thick line passing just above the tripod's head: at half the width its axis
    // is at 0.41 of the height and the head at 0.44. The shield is a wider line over its upper
    // end, and the dark disc of the head goes on top.
    f.c.line(f.w * 0.18, f.h * 0.62, f.w * 0.84, f.h * 0.18, 18,
             f.seed % 2 ? kWhite : Rgb{40, 60, 110});
    f.c.line(f.w * 0.18, f.h * 0.62, f.w * 0.84, f.h * 0.18, 1.5, kMetal);
    f.c.line(f.w * 0.8, f.h * 0.2, f.w * 0.88, f.h * 0.15, 22, kDarkMetal); // dew shield
    f.c.line(f.w * 0.14, f.h * 0.65, f.w * 0.19, f.h * 0.62, 6, kInk);      // eyepiece
    f.c.ellipse(hx, hy, 5, 5, kInk);
    for (int k = 0; k < 4; ++k) // stars
        f.c.ellipse(f.w * (0.1 + 0.22 * k), f.h * (0.08 + 0.04 * (k % 2)), 2, 2, {240, 200, 60});
}

// --- media and kits -------------------------------------------------------------

void drawDisc(Frame& f) {
    double cx = f.w * 0.58, cy = f.h * 0.44, r = f.h * 0.32;
    // The case lies behind the disc, so it is drawn first and the disc covers part of it.
    f.c.rect(f.w * 0.1, f.h * 0.12, f.w * 0.46, f.h * 0.78, accent(f.seed)); // the case
    f.c.rect(f.w * 0.13, f.h * 0.16, f.w * 0.43, f.h * 0.4, kWhite);
    f.c.ellipse(cx, cy, r, r, {214, 218, 226});
    static const Rgb sheen[] = {{240, 190, 220}, {190, 220, 250}, {210, 250, 200}};
    // The rings of colour lie at 0.5, 0.65 and 0.8 of the radius, between the hub and the edge.
    for (int k = 0; k < 3; ++k)
        f.c.ring(cx, cy, r * (0.5 + 0.15 * k), r * (0.5 + 0.15 * k), 5, sheen[k]);
    f.c.ellipse(cx, cy, r * 0.2, r * 0.2, kMetal);
    f.c.ellipse(cx, cy, r * 0.08, r * 0.08, {236, 242, 248});
    f.c.ring(cx, cy, r, r, 1.5, {150, 156, 166});
}

void drawPoster(Frame& f) {
    double x0 = f.w * 0.14, x1 = f.w * 0.7, y0 = f.h * 0.06, y1 = f.h * 0.76;
    f.c.rect(x0 + 4, y0 + 4, x1 + 4, y1 + 4, {150, 150, 160}, 0.4);
    f.c.rect(x0, y0, x1, y1, kPaper);
    f.c.rect(x0 + 6, y0 + 6, x1 - 6, y0 + 18, accent(f.seed)); // the heading
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2 + 8;
    // Two ellipses with their half widths and half heights exchanged, one lying and one standing,
    // cross around the nucleus as orbits.
    f.c.ring(cx, cy, (x1 - x0) * 0.3, (x1 - x0) * 0.12, 1.5, kInk); // an atom diagram
    f.c.ring(cx, cy, (x1 - x0) * 0.12, (x1 - x0) * 0.3, 1.5, kInk);
    f.c.ellipse(cx, cy, 6, 6, {210, 50, 40});
    for (int k = 0; k < 3; ++k)
        f.c.line(x0 + 10, y1 - 26 + k * 7, x1 - 10 - k * 14, y1 - 26 + k * 7, 1.5, {150, 150, 150});
    for (int k = 0; k < 2; ++k) { // rolled ones
        double rx = f.w * (0.8 + 0.08 * k);
        f.c.line(rx, f.h * 0.3, rx - 10, f.floor - 4, 12, accent(f.seed + k + 1));
        f.c.ellipse(rx, f.h * 0.3, 6, 4, kPaper);
    }
}

void drawBook(Frame& f) {
    double x0 = f.w * 0.3, x1 = f.w * 0.66, top = f.h * 0.08, d = f.w * 0.06;
    Rgb cover = accent(f.seed);
    shadow(f, (x0 + x1) / 2 + d, f.w * 0.24);
    f.c.polygon({{x1, top}, {x1 + d, top + d * 0.6}, {x1 + d, f.floor}, {x1, f.floor - d * 0.6}},
                kPaper); // the pages
    // The lines on the pages fall by 0.6 d over the depth d, the same slope as the upper edge of
    // the block, so they run parallel to it.
    for (int k = 1; k < 5; ++k)
        f.c.line(x1 + 2, top + k * 3 + (f.floor - top) * 0.2 * k, x1 + d - 2,
                 top + k * 3 + (f.floor - top) * 0.2 * k + d * 0.6, 0.8, {200, 196, 186});
    // The cover ends 0.6 d above the floor because the far corner of the pages reaches down to it;
    // the book is seen from an angle.
    f.c.rect(x0, top, x1, f.floor - d * 0.6, cover);
    f.c.rect(x0, top, x0 + 8, f.floor - d * 0.6, mix(cover, kInk, 0.3)); // spine
    f.c.rect(x0 + 16, top + 16, x1 - 10, top + 40, kWhite);
    f.c.line(x0 + 22, top + 24, x1 - 18, top + 24, 2, kInk);
    f.c.line(x0 + 22, top + 32, x1 - 30, top + 32, 1.5, {140, 140, 140});
    f.c.ellipse((x0 + x1) / 2 + 4, (top + f.floor) / 2 + 14, 14, 14, mix(cover, kWhite, 0.5));
}

void drawKitBox(Frame& f) {
    double x0 = f.w * 0.14, x1 = f.w * 0.78, top = f.h * 0.48, d = f.w * 0.08;
    Rgb box = accent(f.seed);
    shadow(f, (x0 + x1) / 2 + d / 2, f.w * 0.38);
    f.c.polygon(
        {{x0 + d, top - d}, {x1 + d, top - d}, {x1 + d + 4, f.h * 0.08}, {x0 + d + 4, f.h * 0.08}},
        mix(box, kWhite, 0.35)); // open lid
    // what the kit holds, standing out of the box
    f.c.rect(x0 + 14, top - 40, x0 + 24, top + 4, kGlass);
    f.c.rect(x0 + 14, top - 16, x0 + 24, top + 4, accent(f.seed + 2), 0.8);
    f.c.ring(x0 + 52, top - 30, 12, 12, 4, kRubber);
    f.c.ellipse(x0 + 52, top - 30, 10, 10, {226, 240, 248});
    f.c.line(x0 + 60, top - 20, x0 + 70, top - 4, 5, kRubber);
    // The bottle is placed from the right edge and the other things from the left, with fixed
    // sizes. The leaflet ends at x0 + 110 and the bottle begins at x1 - 40, so they stay apart
    // from a frame width of about 235 on.
    smallBottle(f.c, x1 - 30, top + 6, 20, 40, {150, 96, 40}, accent(f.seed + 4));
    f.c.rect(x0 + 80, top - 24, x0 + 110, top + 2, kPaper);
    f.c.line(x0 + 84, top - 16, x0 + 104, top - 16, 1.5, kInk);
    // The front is painted after the contents. Glass, leaflet and bottle reach 2 to 6 units below
    // its upper edge, and this covers those ends, so they seem to stand in the box.
    f.c.rect(x0, top, x1, f.floor, box);
    f.c.polygon({{x1, top}, {x1 + d, top - d}, {x1 + d, f.floor - d}, {x1, f.floor}},
                mix(box, kInk, 0.25));
    f.c.rect(x0 + 10, top + 10, x1 - 10, top + 26, kWhite);
    f.c.line(x0 + 16, top + 18, x1 - 30, top + 18, 2, mix(box, kInk, 0.3));
}

void drawRoundFlask(Frame& f) {
    double cx = f.w / 2, r = f.h * 0.26, cy = f.floor - r - 10, neck = f.w * 0.035;
    shadow(f, cx, r * 0.7);
    // The ring lies under the flask, whose lowest point is 10 units above the floor, and is drawn
    // first so the glass covers its back.
    f.c.ring(cx, f.floor - 5, r * 0.45, 5, 4, {90, 90, 96}); // cork ring
    f.c.rect(cx - neck, f.h * 0.08, cx + neck, cy - r * 0.8, kGlass);
    f.c.ellipse(cx, cy, r, r, kGlass, 0.9);
    f.c.polygon(
        [&] {
            Pts pts;
            for (int k = 0; k <= 20; ++k) {
                // The points follow the lower curve of the bulb from 0.15 pi to 0.85 pi, 3 units
                // inside the wall. Both ends have the same sine, so the line that closes the
                // polygon is level and forms the surface. With r = 53 that surface is 22.7 units
                // below the centre.
                double a = 0.15 * kPi + 0.7 * kPi * k / 20;
                pts.emplace_back(cx + std::cos(a) * (r - 3), cy + std::sin(a) * (r - 3));
            }
            return pts;
        }(),
        accent(f.seed), 0.75);
    f.c.ring(cx, cy, r, r, 3, kGlassEdge);
    f.c.line(cx - neck, f.h * 0.08, cx - neck, cy - r * 0.95, 2.5, kGlassEdge);
    f.c.line(cx + neck, f.h * 0.08, cx + neck, cy - r * 0.95, 2.5, kGlassEdge);
    f.c.rect(cx - neck - 2, f.h * 0.08 - 4, cx + neck + 2, f.h * 0.08, kGlassEdge);
}

void drawVolumetricFlask(Frame& f) {
    double cx = f.w / 2, r = f.h * 0.18, cy = f.floor - r, neck = f.w * 0.025;
    shadow(f, cx, r);
    f.c.rect(cx - neck, f.h * 0.12, cx + neck, cy - r * 0.8, kGlass);
    f.c.ellipse(cx, cy, r * 1.15, r, kGlass, 0.9);
    // The block under the widest part fills the corners beside the round bulb, which gives the
    // flask a flat base to stand on.
    f.c.rect(cx - r * 1.15, cy, cx + r * 1.15, f.floor, kGlass, 0.9);
    f.c.ellipse(cx, cy + 4, r * 1.1, r * 0.9, accent(f.seed), 0.7);
    // The liquid in the neck starts at 0.3 of the height, the same level as the mark in the next
    // line: the flask is filled to the mark. Change both together.
    f.c.rect(cx - neck + 1, f.h * 0.3, cx + neck - 1, cy - r * 0.8, accent(f.seed), 0.7);
    f.c.line(cx - neck - 4, f.h * 0.3, cx + neck + 4, f.h * 0.3, 1.5, kInk); // the mark
    f.c.line(cx - neck, f.h * 0.12, cx - neck, cy - r * 0.85, 2, kGlassEdge);
    f.c.line(cx + neck, f.h * 0.12, cx + neck, cy - r * 0.85, 2, kGlassEdge);
    f.c.rect(cx - neck - 3, f.h * 0.06, cx + neck + 3, f.h * 0.12, {60, 130, 200}); // stopper
}

void drawGelBox(Frame& f) {
    double x0 = f.w * 0.14, x1 = f.w * 0.86, top = f.h * 0.4, sk = f.w * 0.06;
    shadow(f, f.w / 2, f.w * 0.4);
    f.c.polygon({{x0 + sk, top}, {x1 - sk, top}, {x1, f.floor}, {x0, f.floor}}, {200, 226, 240},
                0.9); // the tank with its buffer
    f.c.polygon({{x0 + sk + 24, top + 8},
                 {x1 - sk - 24, top + 8},
                 {x1 - 26, f.floor - 8},
                 {x0 + 26, f.floor - 8}},
                {236, 236, 220}); // the gel
    for (int k = 0; k < 6; ++k) { // wells and the bands run from them
        // Each lane is centred in a sixth of the gel's width. The 0.5 puts it in the middle of its
        // share and also makes the division a floating-point one. The wells and the bands use the
        // same x, so the bands lie below their well.
        double t = (k + 0.5) / 6, x = x0 + sk + 30 + (x1 - x0 - 2 * sk - 60) * t;
        f.c.rect(x - 5, top + 12, x + 5, top + 15, kInk);
        for (int b = 0; b < 3; ++b) {
            // k * 7 + b is different for every band, as b stays below 7. The top four bits of the
            // product, 0 to 15, then move a band down by up to 22.5 units, so the lanes differ but
            // repeat for the same seed.
            uint32_t r = (f.seed + static_cast<uint32_t>(k * 7 + b)) * 2654435761u;
            double y = top + 24 + b * (f.floor - top - 40) / 3.5 + (r >> 28) * 1.5;
            f.c.rect(x - 5, y, x + 5, y + 2.5, {90, 80, 200}, 0.8);
        }
    }
    f.c.outline({{x0 + sk, top}, {x1 - sk, top}, {x1, f.floor}, {x0, f.floor}}, 2, kGlassEdge);
    f.c.rect(x0 + sk - 6, top - 10, x0 + sk + 8, top, kRubber); // electrodes and leads
    f.c.rect(x1 - sk - 8, top - 10, x1 - sk + 6, top, {210, 40, 40});
    f.c.outline({{x0 + sk, top - 10}, {x0, f.h * 0.12}, {f.w * 0.3, f.h * 0.06}}, 2, kRubber,
                false);
    f.c.outline({{x1 - sk, top - 10}, {x1, f.h * 0.12}, {f.w * 0.7, f.h * 0.06}}, 2, {210, 40, 40},
                false);
}

// --- added with the broader catalog ---------------------------------------------

void drawExtinguisher(Frame& f) {
    double cx = f.w * 0.42, bw = f.w * 0.11, top = f.h * 0.3;
    Rgb red{210, 40, 36};
    shadow(f, cx, bw * 1.2);
    f.c.rect(cx - bw, top, cx + bw, f.floor - 4, red);
    f.c.ellipse(cx, top, bw, bw * 0.6, red);
    f.c.ellipse(cx, f.floor - 4, bw, 4, mix(red, kInk, 0.3));
    // The valve reaches down into the dome on top of the cylinder, which rises 0.6 bw above top,
    // so no gap is left between them. The lever, gauge and hose are attached by the same measures.
    f.c.rect(cx - 5, top - bw * 0.6 - 12, cx + 5, top - bw * 0.4, kDarkMetal); // valve
    f.c.line(cx, top - bw * 0.6 - 10, cx + bw * 1.3, top - bw * 0.6 - 16, 4, kDarkMetal);
    f.c.ellipse(cx + 7, top - bw * 0.6 - 6, 5, 5, {230, 230, 230}); // gauge
    f.c.outline({{cx - 4, top - bw * 0.5}, {cx - bw * 1.4, top + 10}, {cx - bw * 1.5, f.h * 0.7}},
                4, kRubber, false); // hose
    f.c.rect(cx - bw + 5, f.h * 0.5, cx + bw - 5, f.h * 0.68, kWhite);
    f.c.line(cx - bw + 9, f.h * 0.56, cx + bw - 9, f.h * 0.56, 2, red);
    f.c.line(cx - bw + 9, f.h * 0.62, cx + bw - 14, f.h * 0.62, 1.5, kInk);
    double bx = f.w * 0.74, by = f.h * 0.3; // a fire blanket case
    f.c.rect(bx - f.w * 0.1, by, bx + f.w * 0.1, by + f.h * 0.32, red);
    f.c.rect(bx - f.w * 0.08, by + f.h * 0.22, bx + f.w * 0.08, by + f.h * 0.3, kWhite);
    f.c.line(bx - f.w * 0.04, by + f.h * 0.3, bx - f.w * 0.04, by + f.h * 0.36, 3, kWhite);
    f.c.line(bx + f.w * 0.04, by + f.h * 0.3, bx + f.w * 0.04, by + f.h * 0.36, 3, kWhite);
}

void drawFirstAid(Frame& f) {
    double x0 = f.w * 0.22, x1 = f.w * 0.78, top = f.h * 0.3;
    Rgb box = f.seed % 2 ? Rgb{250, 250, 248} : Rgb{40, 150, 80};
    // The cross tests the same bit as the box: red on a white box, white on a green one. Testing
    // different bits could give white on white.
    Rgb cross = f.seed % 2 ? Rgb{210, 40, 36} : kWhite;
    shadow(f, f.w / 2, f.w * 0.32);
    f.c.rect(f.w / 2 - 20, top - 14, f.w / 2 + 20, top, kDarkMetal); // handle
    f.c.rect(f.w / 2 - 14, top - 9, f.w / 2 + 14, top, mix(box, kWhite, 0.5));
    f.c.rect(x0, top, x1, f.floor, box);
    f.c.outline({{x0, top}, {x1, top}, {x1, f.floor}, {x0, f.floor}}, 1.5, {170, 176, 186});
    f.c.line(x0, top + 10, x1, top + 10, 1.5, {170, 176, 186});
    double cx = f.w / 2, cy = (top + f.floor) / 2 + 4, a = (f.floor - top) * 0.3;
    // Two crossing bars with half length a and half width 0.33 a. a comes from the height of the
    // box, so the cross stays inside it at the top and bottom.
    f.c.rect(cx - a * 0.33, cy - a, cx + a * 0.33, cy + a, cross);
    f.c.rect(cx - a, cy - a * 0.33, cx + a, cy + a * 0.33, cross);
    f.c.rect(x0 + 6, cy - 6, x0 + 12, cy + 6, kDarkMetal); // latches
    f.c.rect(x1 - 12, cy - 6, x1 - 6, cy + 6, kDarkMetal);
}

void drawSign(Frame& f) {
    double x0 = f.w * 0.2, x1 = f.w * 0.8, y0 = f.h * 0.08, y1 = f.floor - 8;
    Rgb yellow{250, 206, 40};
    f.c.rect(x0 + 4, y0 + 4, x1 + 4, y1 + 4, {140, 140, 150}, 0.4);
    f.c.rect(x0, y0, x1, y1, kWhite);
    f.c.outline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 2, {170, 176, 186});
    double cx = f.w / 2, ty = y0 + (y1 - y0) * 0.1, by = y0 + (y1 - y0) * 0.62;
    // Half the base is 0.62 of the triangle's height, a little wider than an equilateral one,
    // where it would be 0.58.
    double half = (by - ty) * 0.62;
    f.c.polygon({{cx, ty}, {cx + half, by}, {cx - half, by}}, kInk);
    // A smaller yellow triangle over the black one leaves the black border. The exclamation mark
    // follows in fractions of the triangle's height, from 0.35 to 0.72 with the dot at 0.84.
    f.c.polygon({{cx, ty + 7}, {cx + half - 7, by - 4}, {cx - half + 7, by - 4}}, yellow);
    f.c.rect(cx - 3, ty + (by - ty) * 0.35, cx + 3, ty + (by - ty) * 0.72, kInk); // "!"
    f.c.ellipse(cx, ty + (by - ty) * 0.84, 3.5, 3.5, kInk);
    f.c.rect(x0 + 10, by + 8, x1 - 10, by + 20, accent(f.seed));
    f.c.line(x0 + 16, y1 - 10, x1 - 30, y1 - 10, 2, kInk);
}

void drawSeashell(Frame& f) {
    double cx = f.w * 0.38, cy = f.floor - f.h * 0.26;
    Rgb shell = f.seed % 2 ? Rgb{240, 210, 180} : Rgb{230, 190, 200};
    shadow(f, cx, f.w * 0.2);
    Pts fan{{cx, cy + f.h * 0.22}}; // a scallop
    for (int k = 0; k <= 20; ++k) {
        // The fan opens upward from the hinge, the first point of the list. Every other point is 4
        // percent closer, which gives the wavy edge. The ribs below use 0.28 instead of 0.3 * 0.96
        // = 0.288, so they end inside it.
        double a = kPi * (1.05 + 0.9 * k / 20.0), r = f.h * 0.3 * (k % 2 ? 0.96 : 1.0);
        fan.emplace_back(cx + std::cos(a) * r * 1.1, cy + f.h * 0.1 + std::sin(a) * r);
    }
    f.c.polygon(fan, shell);
    for (int k = 0; k <= 8; ++k) {
        double a = kPi * (1.1 + 0.8 * k / 8.0), r = f.h * 0.28;
        f.c.line(cx, cy + f.h * 0.2, cx + std::cos(a) * r * 1.08, cy + f.h * 0.1 + std::sin(a) * r,
                 1.5, mix(shell, kInk, 0.25));
    }
    f.c.polygon({{cx - 12, cy + f.h * 0.2},
                 {cx + 12, cy + f.h * 0.2},
                 {cx + 8, cy + f.h * 0.26},
                 {cx - 8, cy + f.h * 0.26}},
                mix(shell, kInk, 0.15));
    double sx = f.w * 0.72, sy = f.floor - f.h * 0.2; // a spiral snail shell
    Rgb whorl{200, 150, 100};
    f.c.ellipse(sx, sy, f.w * 0.12, f.h * 0.16, whorl);
    Pts spiral;
    for (int k = 0; k <= 60; ++k) {
        // The same kind of spiral as in drawFossil but closing more slowly: after 12 radians,
        // nearly two turns, the radius is still 0.3 of its start.
        double a = k * 0.2, r = f.h * 0.14 * std::exp(-0.1 * a);
        spiral.emplace_back(sx + std::cos(a) * r * 0.85, sy + std::sin(a) * r);
    }
    f.c.outline(spiral, 2, mix(whorl, kInk, 0.35), false);
}

void drawSpool(Frame& f) {
    double cx = f.w * 0.42, cy = f.floor - f.h * 0.3, r = f.h * 0.28, d = f.w * 0.16;
    Rgb wire = f.seed % 3 == 0   ? Rgb{200, 110, 50}
               : f.seed % 3 == 1 ? Rgb{210, 40, 40}
                                 : Rgb{60, 110, 210};
    shadow(f, cx, d * 1.1);
    // Drawn from back to front: the far flange, the winding, the near flange. In another order the
    // winding would cover the near flange or the far one would lie on top.
    f.c.ellipse(cx - d, cy, r * 0.35, r, mix(kDarkMetal, kWhite, 0.3)); // back flange
    f.c.rect(cx - d, cy - r * 0.8, cx + d, cy + r * 0.8, wire);
    // Fifteen slightly slanted lines show the turns. The outermost are 0.77 r from the axis,
    // inside the winding's 0.8 r.
    for (int k = -7; k <= 7; ++k)
        f.c.line(cx - d, cy + k * r * 0.11, cx + d, cy + k * r * 0.11 + 2, 1,
                 mix(wire, kInk, 0.25));
    f.c.ellipse(cx + d, cy, r * 0.35, r, kDarkMetal); // front flange
    f.c.ellipse(cx + d, cy, r * 0.1, r * 0.28, mix(kDarkMetal, kWhite, 0.5));
    f.c.outline(
        {{cx + d * 0.5, cy - r * 0.8}, {cx + d * 1.6, cy - r * 1.1}, {f.w * 0.9, f.floor - 8}}, 2,
        wire, false); // the loose end
}

void drawLed(Frame& f) {
    static const Rgb colors[] = {{230, 40, 40}, {60, 200, 80}, {250, 200, 40}, {60, 120, 240}};
    for (int k = 0; k < 4; ++k) {
        double cx = f.w * (0.22 + 0.19 * k), top = f.h * (0.2 + 0.05 * (k % 2)), r = f.w * 0.05;
        // The seed turns the list of colours, so the four lamps still show four different ones.
        // Here c is the colour of the lamp and f.c the canvas.
        Rgb c = colors[(k + f.seed) % 4];
        // The two legs differ by 8 units in length. They start at the bottom of the body, and the
        // collar drawn later covers their upper ends.
        f.c.line(cx - r * 0.4, top + r * 2.4, cx - r * 0.4, f.floor - 2, 2, kMetal);
        f.c.line(cx + r * 0.4, top + r * 2.4, cx + r * 0.4, f.floor - 10, 2, kMetal);
        f.c.rect(cx - r, top + r, cx + r, top + r * 2.4, c, 0.85);
        f.c.ellipse(cx, top + r, r, r, c, 0.85);
        f.c.rect(cx - r * 1.2, top + r * 2.2, cx + r * 1.2, top + r * 2.5, c);
        f.c.ellipse(cx - r * 0.35, top + r * 0.8, r * 0.25, r * 0.4, kWhite, 0.6);
        if (k == 0)
            for (int g = 0; g < 6; ++g) { // the one that is lit
                // Six rays fan out above the first lamp, from 1.1 pi to 1.9 pi, between 1.8 and
                // 2.4 times its radius.
                double a = kPi * (1.1 + 0.16 * g);
                f.c.line(cx + std::cos(a) * r * 1.8, top + r + std::sin(a) * r * 1.8,
                         cx + std::cos(a) * r * 2.4, top + r + std::sin(a) * r * 2.4, 1.5, c);
            }
    }
}

void drawPliers(Frame& f) {
    Rgb grip = accent(f.seed);
    double px = f.w * 0.56, py = f.h * 0.38;
    shadow(f, f.w / 2, f.w * 0.36);
    f.c.line(f.w * 0.12, f.floor - 14, px, py, 12, grip); // handles
    f.c.line(f.w * 0.2, f.floor + 2, px, py, 12, mix(grip, kInk, 0.15));
    f.c.line(px, py, f.w * 0.86, f.h * 0.1, 6, kMetal); // jaws
    f.c.line(px, py, f.w * 0.9, f.h * 0.16, 6, kMetal);
    // The joint hides the place where both handles and both jaws meet.
    f.c.ellipse(px, py, 7, 7, kDarkMetal);
    f.c.line(f.w * 0.3, f.h * 0.2, f.w * 0.5, f.h * 0.14, 4, kMetal); // a screwdriver
    f.c.line(f.w * 0.1, f.h * 0.26, f.w * 0.3, f.h * 0.2, 9, mix(grip, kWhite, 0.3));
}

void drawStarChart(Frame& f) {
    double x0 = f.w * 0.14, x1 = f.w * 0.86, y0 = f.h * 0.06, y1 = f.floor - 4;
    f.c.rect(x0 + 4, y0 + 4, x1 + 4, y1 + 4, {120, 120, 130}, 0.4);
    f.c.rect(x0, y0, x1, y1, {24, 36, 80});
    Pts stars;
    for (int k = 0; k < 7; ++k) { // a constellation from the seed
        // The shift reaches 6 * 4 = 24, below the width of 32 bits, so each star reads other bits
        // of the seed. Adding k * 97 keeps the stars apart even when the shifted seed is 0: seed 0
        // puts the first three at 0.2, 0.57 and 0.34 of the height.
        uint32_t s = (f.seed >> (k * 4)) * 2654435761u + static_cast<uint32_t>(k) * 97u;
        // Stars advance by equal steps from 0.12 to 0.88 of the width, so the line that joins them
        // runs from left to right without turning back.
        stars.emplace_back(x0 + (x1 - x0) * (0.12 + 0.76 * k / 6.0),
                           y0 + (y1 - y0) * (0.2 + (s % 60) / 100.0));
    }
    f.c.outline(stars, 1.5, {150, 170, 230}, false);
    for (size_t k = 0; k < stars.size(); ++k)
        f.c.ellipse(stars[k].first, stars[k].second, k % 3 ? 3 : 4.5, k % 3 ? 3 : 4.5,
                    {250, 240, 190});
    for (int k = 0; k < 24; ++k) { // faint ones
        uint32_t s = static_cast<uint32_t>(k) * 2246822519u + f.seed;
        // The low digits of s give the x and the bits above the tenth the y, both as a fraction
        // from 0 to 0.999 of the chart less a margin of 4. The faint stars therefore stay on the
        // chart.
        f.c.ellipse(x0 + 4 + (s % 1000) / 1000.0 * (x1 - x0 - 8),
                    y0 + 4 + ((s >> 10) % 1000) / 1000.0 * (y1 - y0 - 8), 1, 1, {200, 200, 230});
    }
}

void drawSpectrumTube(Frame& f) {
    double cx = f.w * 0.5, top = f.h * 0.08, bottom = f.floor - f.h * 0.2;
    Rgb glow = f.seed % 3 == 0   ? Rgb{250, 90, 60}
               : f.seed % 3 == 1 ? Rgb{200, 120, 250}
                                 : Rgb{120, 200, 250};
    shadow(f, cx, f.w * 0.2);
    f.c.rect(cx - f.w * 0.2, bottom, cx + f.w * 0.2, f.floor, kInk); // the power supply
    f.c.ellipse(cx + f.w * 0.12, (bottom + f.floor) / 2, 5, 5, {210, 40, 40});
    f.c.rect(cx - 8, bottom - 10, cx + 8, bottom, kDarkMetal);
    f.c.rect(cx - 8, top, cx + 8, top + 10, kDarkMetal);
    f.c.line(cx, top + 12, cx, bottom - 12, 16, mix(glow, kWhite, 0.6)); // the glow
    f.c.line(cx, top + 12, cx, bottom - 12, 5, glow);
    f.c.line(cx - 8, top + 12, cx - 8, bottom - 12, 1.5, kGlassEdge);
    f.c.line(cx + 8, top + 12, cx + 8, bottom - 12, 1.5, kGlassEdge);
}

} // namespace

// The drawings by name. A drawing function is local to this file and can be reached from outside
// through its row here alone, so a new picture needs both the function and a row. Names are the
// kinds that PictureChoice carries; they are listed alphabetically, and since the table is a plain
// list, nothing stops a name from being entered twice.
const std::vector<std::pair<const char*, Drawing>>& productDrawings() {
    // The table is built at the first call and kept until the program ends, so the reference
    // returned stays valid and the names, being string literals, do too.
    static const std::vector<std::pair<const char*, Drawing>> table = {
        {"apron", drawApron},
        {"balance", drawBalance},
        {"battery", drawBattery},
        {"book", drawBook},
        {"buret", drawBuret},
        {"burner", drawBurner},
        {"cabinet", drawCabinet},
        {"cell", drawCell},
        {"circuit", drawCircuit},
        {"coat", drawCoat},
        {"collection", drawCollection},
        {"components", drawComponents},
        {"condenser", drawCondenser},
        {"crucible", drawCrucible},
        {"crystal", drawCrystal},
        {"digitalbalance", drawDigitalBalance},
        {"disc", drawDisc},
        {"dish", drawDish},
        {"dropper", drawDropper},
        {"extinguisher", drawExtinguisher},
        {"eyewash", drawEyewash},
        {"filter", drawFilter},
        {"firstaid", drawFirstAid},
        {"fossil", drawFossil},
        {"funnel", drawFunnel},
        {"gauze", drawGauze},
        {"gelbox", drawGelBox},
        {"glasses", drawGlasses},
        {"gloves", drawGloves},
        {"goggles", drawGoggles},
        {"growlight", drawGrowLight},
        {"hotplate", drawHotPlate},
        {"insect", drawInsect},
        {"instruments", drawInstruments},
        {"jar", drawJar},
        {"jug", drawJug},
        {"kitbox", drawKitBox},
        {"lamp", drawLamp},
        {"leads", drawLeads},
        {"led", drawLed},
        {"lightbulb", drawLightBulb},
        {"loop", drawLoop},
        {"magnifier", drawMagnifier},
        {"map", drawMap},
        {"masses", drawMasses},
        {"meter", drawMeter},
        {"molecule", drawMolecule},
        {"opticsbench", drawOpticsBench},
        {"organ", drawOrgan},
        {"owlpellet", drawOwlPellet},
        {"petri", drawPetri},
        {"pipette", drawPipette},
        {"plant", drawPlant},
        {"pliers", drawPliers},
        {"poster", drawPoster},
        {"powersupply", drawPowerSupply},
        {"prism", drawPrism},
        {"protist", drawProtist},
        {"pulley", drawPulley},
        {"rocket", drawRocket},
        {"rod", drawRod},
        {"roundflask", drawRoundFlask},
        {"ruler", drawRuler},
        {"scalpel", drawScalpel},
        {"seashell", drawSeashell},
        {"sign", drawSign},
        {"skeleton", drawSkeleton},
        {"skull", drawSkull},
        {"slidebox", drawSlideBox},
        {"solar", drawSolar},
        {"specimen", drawSpecimen},
        {"spectrumtube", drawSpectrumTube},
        {"spool", drawSpool},
        {"springscale", drawSpringScale},
        {"stand", drawStand},
        {"starchart", drawStarChart},
        {"stopper", drawStopper},
        {"telescope", drawTelescope},
        {"testkit", drawTestKit},
        {"testpaper", drawTestPaper},
        {"thermometer", drawThermometer},
        {"timer", drawTimer},
        {"tongs", drawTongs},
        {"tray", drawTray},
        {"tubing", drawTubing},
        {"tuningfork", drawTuningFork},
        {"vials", drawVials},
        {"volumetricflask", drawVolumetricFlask},
        {"washbottle", drawWashBottle},
        {"weather", drawWeather},
    };
    return table;
}

} // namespace kv::build::picture
