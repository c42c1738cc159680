/*
 * Draws simple shapes into a byte raster and supplies the colours, frame and shadow that go with
 * them. Filled shapes work out which pixels they cover and pass them to plot(), which clips and
 * blends; background() writes the bytes directly. Outlines and arcs are built from thick lines,
 * whose round ends cover the joints. Coverage in the curved shapes and lines is judged at pixel
 * centres, hence the 0.5 added to the coordinates. Later shapes paint over earlier ones, so the
 * order of calls matters.
 */
#pragma once

// The raster the catalog's pictures are drawn on and the helpers the
// drawings share. Everything is plain arithmetic on doubles, so the same
// picture description always gives the same pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace kv::build::picture {

struct Rgb {
    uint8_t r, g, b;
};

// Moves from a to b by t, held to 0..1, and rounds: 200 to 100 at 0.25 gives 175.
inline Rgb mix(Rgb a, Rgb b, double t) {
    auto m = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// A tiny RGB raster with the few primitives the drawings need. Shapes take
// coordinates in pixels; everything outside the raster is clipped.
class Canvas {
public:
    // Three bytes a pixel, row by row, zeroed and so black until something is drawn.
    Canvas(int w, int h) : m_w(w), m_h(h), m_rgb(static_cast<size_t>(w * h * 3)) {}
    int width() const { return m_w; }
    int height() const { return m_h; }
    const std::vector<uint8_t>& rgb() const { return m_rgb; }

    void plot(int x, int y, Rgb c, double alpha = 1.0) {
        // The one bounds check the shapes rely on; without it the index below would run outside
        // the buffer.
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return;
        uint8_t* p = &m_rgb[static_cast<size_t>((y * m_w + x) * 3)];
        Rgb now{p[0], p[1], p[2]};
        Rgb out = alpha >= 1.0 ? c : mix(now, c, alpha);
        p[0] = out.r;
        p[1] = out.g;
        p[2] = out.b;
    }
    void background(Rgb top, Rgb bottom) {
        for (int y = 0; y < m_h; ++y) {
            // t stays below 1, so the last row falls just short of bottom: four rows use 0, 0.25,
            // 0.5 and 0.75.
            Rgb c = mix(top, bottom, static_cast<double>(y) / m_h); // once per row
            uint8_t* p = &m_rgb[static_cast<size_t>(y * m_w * 3)];
            for (int x = 0; x < m_w; ++x, p += 3) {
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
        }
    }
    void rect(double x0, double y0, double x1, double y1, Rgb c, double alpha = 1.0) {
        // Edges are truncated and the far ones left out: 2.7 to 5.2 fills columns 2, 3 and 4.
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                plot(x, y, c, alpha);
    }
    void ellipse(double cx, double cy, double rx, double ry, Rgb c, double alpha = 1.0) {
        for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
            for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
                // The radii must not be zero. With cx 10 and rx 2, columns 8 to 11 can be filled;
                // column 12 has its centre at 12.5, 1.25 radii away.
                double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0)
                    plot(x, y, c, alpha);
            }
    }
    // A thick line with round ends.
    void line(double x0, double y0, double x1, double y1, double width, Rgb c) {
        double r = width / 2;
        int minX = static_cast<int>(std::min(x0, x1) - r),
            maxX = static_cast<int>(std::max(x0, x1) + r);
        int minY = static_cast<int>(std::min(y0, y1) - r),
            maxY = static_cast<int>(std::max(y0, y1) + r);
        double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                double px = x + 0.5 - x0, py = y + 0.5 - y0;
                // t is where on the segment the nearest point lies. The clamp gives the round
                // ends, and a line of no length becomes a disc instead of dividing by zero.
                double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
                double ex = px - t * dx, ey = py - t * dy;
                if (ex * ex + ey * ey <= r * r)
                    plot(x, y, c);
            }
    }
    // Even-odd scanline fill.
    void polygon(const std::vector<std::pair<double, double>>& pts, Rgb c, double alpha = 1.0) {
        double minY = 1e9, maxY = -1e9;
        for (auto& p : pts) {
            minY = std::min(minY, p.second);
            maxY = std::max(maxY, p.second);
        }
        for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y) {
            double sy = y + 0.5;
            std::vector<double> xs;
            for (size_t i = 0; i < pts.size(); ++i) {
                auto [ax, ay] = pts[i];
                auto [bx, by] = pts[(i + 1) % pts.size()];
                // One end counts as on the scanline and the other does not, so an outline passing
                // through a corner crosses once. A level edge is skipped, which keeps by - ay from
                // being zero below.
                if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
                    xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
            }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings pair up as inside spans: 2.4 and 5.6 fill columns 2 to 5.
            for (size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int x = static_cast<int>(std::lround(xs[i])); x < std::lround(xs[i + 1]); ++x)
                    plot(x, y, c, alpha);
        }
    }

    // The outline of a polygon, closed or open.
    void outline(const std::vector<std::pair<double, double>>& pts, double width, Rgb c,
                 bool closed = true) {
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            line(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, width, c);
        if (closed && pts.size() > 2)
            line(pts.back().first, pts.back().second, pts[0].first, pts[0].second, width, c);
    }
    // An elliptic ring of the given stroke width.
    void ring(double cx, double cy, double rx, double ry, double width, Rgb c) {
        double ox = rx + width / 2, oy = ry + width / 2;
        // The floor of 0.1 keeps the inner radii above zero when the stroke is wider than the
        // ring, since they are divided by below.
        double ix = std::max(rx - width / 2, 0.1), iy = std::max(ry - width / 2, 0.1);
        for (int y = static_cast<int>(cy - oy); y <= static_cast<int>(cy + oy); ++y)
            for (int x = static_cast<int>(cx - ox); x <= static_cast<int>(cx + ox); ++x) {
                double px = x + 0.5 - cx, py = y + 0.5 - cy;
                double o = (px / ox) * (px / ox) + (py / oy) * (py / oy);
                double i = (px / ix) * (px / ix) + (py / iy) * (py / iy);
                if (o <= 1.0 && i >= 1.0)
                    plot(x, y, c);
            }
    }
    // An arc of an ellipse from angle a0 to a1 (radians, y down), as a thick line.
    void arc(double cx, double cy, double rx, double ry, double a0, double a1, double width,
             Rgb c) {
        // About one segment for four pixels of curve, at least six: half a circle of radius 40
        // takes 31.
        const int steps = std::max(6, static_cast<int>(std::abs(a1 - a0) * std::max(rx, ry) / 4));
        double px = cx + std::cos(a0) * rx, py = cy + std::sin(a0) * ry;
        for (int k = 1; k <= steps; ++k) {
            double a = a0 + (a1 - a0) * k / steps;
            double x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry;
            line(px, py, x, y, width, c);
            px = x;
            py = y;
        }
    }

private:
    int m_w, m_h;
    std::vector<uint8_t> m_rgb;
};

inline constexpr Rgb kGlass{214, 234, 244};
inline constexpr Rgb kGlassEdge{96, 132, 156};
inline constexpr Rgb kInk{46, 52, 64};
inline constexpr Rgb kWhite{255, 255, 255};

// A colour from the seed, bright enough for liquids and plastics.
inline Rgb accent(uint32_t seed) {
    static const Rgb palette[] = {{222, 74, 62},  {64, 138, 210}, {86, 176, 92}, {240, 176, 48},
                                  {150, 92, 190}, {40, 170, 170}, {230, 120, 40}};
    // The 7 must match the palette's length.
    return palette[seed % 7];
}

struct Frame {
    Canvas& c;
    uint32_t seed;
    double w, h;
    double floor; // y of the table top the object stands on
};

inline void shadow(Frame& f, double cx, double rx) {
    // A flat ellipse at floor level; for a frame height of 200 it reaches 8 pixels above and
    // below.
    f.c.ellipse(cx, f.floor, rx, f.h * 0.03 + 2, {120, 130, 140}, 0.35);
}

inline constexpr double kPi = 3.14159265358979;

} // namespace kv::build::picture
