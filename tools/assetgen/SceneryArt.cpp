/*
 * Draws backgrounds, ground pieces and props for the games, each function painting one picture at
 * the pixel size of its manifest entry. addSceneryRecipes registers the functions with their
 * allowed parameter values, and later each gets a cairo context and the checked entry. Most wrap
 * the context in a Painter and paint from back to front, so the order of calls decides what covers
 * what. Positions are partly fractions of width and height and partly fixed pixels, so a very
 * different size changes the composition. Scattered details come from a seeded number sequence
 * local to each call.
 */
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/RecipeBook.h"

#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

constexpr double kPi = M_PI;

// Decorations are scattered with a fixed-seed generator so every build draws the same picture.
class Scatter {
public:
    // The same seed gives the same sequence. Each call to next() moves it on, so an extra call in
    // a drawing function shifts all the details scattered after it.
    explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double next() {
        // The state wraps modulo 2^32, as unsigned arithmetic does. Dropping the low 8 bits leaves
        // 24, and 2^24 is 16777216, so the result is at least 0 and below 1: a state of 0x80000000
        // gives 8388608 / 16777216 = 0.5.
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

// Fills the box from x0 to x0 + w and y0 to y1, with the colour change spanning exactly that
// height. y1 is an edge, not a height.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double x0, double w) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x0, y0, w, y1 - y0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A band of rolling hills whose outline repeats every `period` pixels, so tiles join seamlessly.
void hillBand(Painter& p, double w, double h, double top, double amp, double period, Rgb colour, double phase,
              double outline = 3) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    // The path runs 4 pixels past the left, right and bottom edges, so the side and bottom parts
    // of a 3 pixel outline fall outside the picture and only the crest line shows.
    cairo_move_to(cr, -4, h + 4);
    for (double x = -4; x <= w + 4; x += 4) {
        // The first wave adds 0 to amp, the second up to 0.35 amp either way, so the crest stays
        // between top - 0.35 amp and top + 1.35 amp. The second wave has half the period and twice
        // the phase, so changing the phase slides the outline sideways without altering its shape.
        // Tiles join only if the width is a whole number of periods.
        double y = top + amp * (0.5 + 0.5 * std::sin(2 * kPi * x / period + phase)) +
                   amp * 0.35 * std::sin(4 * kPi * x / period + phase * 2);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w + 4, h + 4);
    cairo_close_path(cr);
    p.fillShaded(colour, top, h, outline);
}

void cloudShape(Painter& p, double cx, double cy, double w, double h, double alpha) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    // All four shapes go into one path and are filled once. Filling them one by one with alpha
    // below 1 would show brighter patches where they overlap.
    p.ellipse(cx, cy + h * 0.15, w * 0.5, h * 0.32);
    p.circle(cx - w * 0.2, cy, h * 0.35);
    p.circle(cx + w * 0.12, cy - h * 0.12, h * 0.45);
    p.circle(cx + w * 0.33, cy + h * 0.05, h * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void sun(Painter& p, double cx, double cy, double r) {
    // Three faint discs of 1.9, 1.6 and 1.3 times the radius lie on top of each other, so the glow
    // grows stronger inwards: 0.12, then about 0.23, then about 0.32 next to the sun itself.
    for (int i = 0; i < 3; ++i) {
        p.circle(cx, cy, r * (1.9 - i * 0.3));
        p.fillFlat(hex(0xfff3b0), 0.12);
    }
    p.circle(cx, cy, r);
    p.fillShaded(hex(0xffd93a), cy - r, cy + r, 0);
}

void flower(Painter& p, double x, double y, double r, Rgb petal) {
    // Petal centres sit 72 degrees apart at distance r with radius 0.7 r, so the flower reaches
    // 1.7 r from its centre, 13.6 pixels for r = 8. The yellow middle is painted last to cover
    // where the petals meet.
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5;
        p.circle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7);
        p.fillFlat(petal);
    }
    p.circle(x, y, r * 0.55);
    p.fillFlat(hex(0xffd93a));
}

void drawBackdrop(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    std::string theme = e.param("theme");
    // The seed is made from the theme's length and first letter, so "meadow" gives 6 * 97 + 109 =
    // 691. Renaming a theme therefore rearranges its picture.
    Scatter rnd(static_cast<uint32_t>(theme.size() * 97 + theme[0]));
    if (theme == "meadow") {
        verticalGradient(cr, 0, h, hex(0x6ec6ff), hex(0xd8f3ff), 0, w);
        sun(p, w * 0.8, 170, 70);
        for (int i = 0; i < 6; ++i) {
            cloudShape(p, rnd.range(0, w), rnd.range(80, 520), rnd.range(160, 280), rnd.range(60, 100), 0.85);
        }
        // The far hills come first and the nearer, darker ones overlap them. These periods do not
        // divide the width evenly, so this picture is not meant to be tiled sideways.
        hillBand(p, w, h, h * 0.55, 80, w / 1.5, hex(0x8fd86a), 0.4);
        hillBand(p, w, h, h * 0.7, 60, w / 2.2, hex(0x5fc24a), 1.7);
        for (int i = 0; i < 40; ++i) {
            // Starting at 0.78 h keeps flower centres on the near hill. For a height of 1280 they
            // start at 998, while the hill's crest lies no lower than 0.7 * 1280 + 1.35 * 60 =
            // 977.
            flower(p, rnd.range(0, w), rnd.range(h * 0.78, h - 10), rnd.range(5, 9),
                   i % 3 == 0   ? hex(0xffffff)
                   : i % 3 == 1 ? hex(0xff8fb8)
                                : hex(0xffd0f0));
        }
    } else if (theme == "sky") {
        // The top row matches the plain colour the game fills above the picture as it scrolls away.
        verticalGradient(cr, 0, h, hex(0x2691f9), hex(0xbfe8ff), 0, w);
        sun(p, w * 0.25, h * 0.62, 80);
        // Cloud centres stay between 45% and 85% of the height, which leaves the upper sky plain
        // down to where the scrolling fill has to match.
        for (int i = 0; i < 5; ++i) {
            cloudShape(p, rnd.range(0, w), rnd.range(h * 0.45, h * 0.85), rnd.range(180, 300),
                       rnd.range(60, 110), 0.7);
        }
    } else if (theme == "kitchen") {
        verticalGradient(cr, 0, h, hex(0xffe9c7), hex(0xffd59c), 0, w);
        for (double y = 0; y < h - 330; y += 60) {
            // Rows start alternately at -30 and 0, half a tile apart: row 0 gives 0 * 30 - 30 and
            // row 1 gives 1 * 30 - 30. Tiles are 54 wide on a 60 pitch. The last row may run below
            // h - 330, where the counter painted later covers it.
            for (double x = std::fmod(y / 60, 2) * 30 - 30; x < w; x += 60) {
                p.roundRect(x + 3, y + 3, 54, 54, 8);
                p.fillFlat(hex(0xffffff), 0.25);
            }
        }
        // Window with a view.
        p.roundRect(w / 2 - 190, 220, 380, 300, 20);
        p.fillOutlined(hex(0xa8632a), 6);
        // The sky is set 16 pixels inside the 380 x 300 window: 380 - 32 = 348 wide, and from 220
        // + 16 = 236 down to 520 - 16 = 504.
        verticalGradient(cr, 236, 504, hex(0x7fd0ff), hex(0xd8f3ff), w / 2 - 174, 348);
        hillBand(p, w, 504, 430, 30, 300, hex(0x6cc24a), 0.2, 0);
        cairo_rectangle(cr, w / 2 - 190, 220, 380, 300);
        p.stroke(hex(0xa8632a), 12);
        // The bars cross at the window's centre, y = 220 + 300 / 2 = 370. They are painted after
        // the view so that they lie over it.
        cairo_move_to(cr, w / 2, 220);
        cairo_line_to(cr, w / 2, 520);
        cairo_move_to(cr, w / 2 - 190, 370);
        cairo_line_to(cr, w / 2 + 190, 370);
        p.stroke(hex(0xa8632a), 10);
        // Shelf with pots, then the counter the belt runs along.
        p.roundRect(60, 640, w - 120, 22, 6);
        p.fillOutlined(hex(0xb8793a), 3);
        for (int i = 0; i < 8; ++i) {
            // Spreads eight pots evenly from 110 to w - 110; with w = 720 the step is 500 / 7,
            // about 71, which leaves gaps between pots 52 wide. They end at y = 640, the top of
            // the shelf.
            double x = 110 + i * (w - 220) / 7;
            p.roundRect(x - 26, 590, 52, 50, 10);
            p.fillShaded(i % 2 ? hex(0xef5a5a) : hex(0x3f9ef2), 590, 640, 3);
        }
        cairo_rectangle(cr, 0, h - 330, w, 330);
        p.fillShaded(hex(0xc8844a), h - 330, h, 0);
        // The worktop strip starts 10 pixels above the counter front and is painted after it,
        // hiding the joint.
        cairo_rectangle(cr, 0, h - 340, w, 24);
        p.fillShaded(hex(0x8a5a2a), h - 340, h - 316, 3);
        for (double x = 40; x < w; x += 180) {
            p.roundRect(x, h - 280, 150, 240, 12);
            p.stroke(hex(0x9a5f2a), 5);
            p.circle(x + 130, h - 160, 7);
            p.fillOutlined(hex(0xffd24a), 2);
        }
    } else if (theme == "sea") {
        verticalGradient(cr, 0, h * 0.72, hex(0x7ccfff), hex(0xffe3b8), 0, w);
        sun(p, w * 0.5, h * 0.58, 90);
        for (int i = 0; i < 4; ++i) {
            cloudShape(p, rnd.range(0, w), rnd.range(120, 560), rnd.range(200, 320), rnd.range(70, 110), 0.8);
        }
        // The water starts at 0.7 h, a little above the sky's lower end at 0.72 h, so no unpainted
        // strip is left between them. It also covers the lowest part of the sun's glow in a
        // picture 1280 high.
        verticalGradient(cr, h * 0.7, h, hex(0x2fa6d9), hex(0x1a5f9a), 0, w);
        for (int row = 0; row < 9; ++row) {
            double y = h * 0.72 + row * 40;
            // Each row is shifted 37 pixels further, wrapped at the 90 pixel spacing, so crests do
            // not line up in columns: row 1 starts at -53 and row 3 at 111 - 90 - 90 = -69.
            // Starting left of 0 fills the edge.
            for (double x = std::fmod(row * 37.0, 90) - 90; x < w; x += 90) {
                cairo_new_path(cr);
                // From 1.1 to 1.9 pi the arc passes over the top, as y points down, and so forms a
                // wave crest.
                cairo_arc(cr, x + 20, y, 14, kPi * 1.1, kPi * 1.9);
                p.stroke(hex(0xd8f3ff), 3);
            }
        }
    } else if (theme == "field") {
        verticalGradient(cr, 0, h, hex(0xa8e68a), hex(0x6cc24a), 0, w);
        for (double y = 0; y < h; y += 90) {
            // Gives a chequered pattern: even rows start at 0 and odd rows at 90, with 90 pixel
            // squares every 180.
            for (double x = std::fmod(y / 90, 2) * 90; x < w; x += 180) {
                cairo_rectangle(cr, x, y, 90, 90);
                p.fillFlat(hex(0xffffff), 0.08);
            }
        }
        for (int i = 0; i < 30; ++i) {
            flower(p, rnd.range(0, w), rnd.range(0, h), rnd.range(5, 8), hex(0xfff3f8));
        }
    } else if (theme == "dusk") {
        verticalGradient(cr, 0, h, hex(0x4a3f9a), hex(0xf29a7a), 0, w);
        for (int i = 0; i < 50; ++i) {
            p.star(rnd.range(0, w), rnd.range(0, h * 0.5), rnd.range(2, 4), 1, 4);
            p.fillFlat(hex(0xffffff), 0.8);
        }
        // The moon is painted after the stars so that none shine through it.
        p.circle(w * 0.7, h * 0.22, 60);
        p.fillFlat(hex(0xfff3d0));
        for (int i = 0; i < 7; ++i) {
            double tw = rnd.range(90, 170), th = rnd.range(300, 700), tx = rnd.range(0, w);
            // Each tower reaches 10 pixels below the picture, which puts its rounded bottom
            // corners out of sight. The fill is partly transparent, so towers that overlap look
            // darker there.
            p.roundRect(tx, h - th, tw, th + 10, 10);
            p.fillFlat(hex(0x3a2f6a), 0.55);
            // Window rows start 30 pixels below the roof and repeat every 60, stopping before the
            // last 30 pixels of the picture.
            for (double wy = h - th + 30; wy < h - 30; wy += 60) {
                p.roundRect(tx + tw * 0.3, wy, tw * 0.4, 26, 6);
                p.fillFlat(hex(0xffd86a), 0.5);
            }
        }
    } else { // "castle": the hat game's night garden
        verticalGradient(cr, 0, h, hex(0x8a6fd8), hex(0xe0b8f0), 0, w);
        for (double y = 0; y < h; y += 90) {
            for (double x = std::fmod(y / 90, 2) * 90; x < w; x += 180) {
                cairo_rectangle(cr, x, y, 90, 90);
                p.fillFlat(hex(0xffffff), 0.07);
            }
        }
        for (int i = 0; i < 40; ++i) {
            p.star(rnd.range(0, w), rnd.range(0, h), rnd.range(3, 6), 1.5, 4);
            p.fillFlat(hex(0xffffff), 0.5);
        }
    }
}

void drawHills(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    std::string layer = e.param("layer");
    if (layer == "far") {
        // Blue mountains with snow caps.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        Scatter rnd(3);
        double x = 0;
        while (x < w) {
            // Each peak starts 80% of a width after the one before. The next summit is still to
            // the right of the last valley by at least 180 / 2 - 0.2 * 300 = 30 pixels, so the
            // ridge never folds back. The loop ends only once the last valley has reached the
            // right edge.
            double peakW = rnd.range(180, 300);
            double peakH = rnd.range(h * 0.45, h * 0.95);
            cairo_line_to(cr, x + peakW / 2, h - peakH);
            cairo_line_to(cr, x + peakW, h - peakH * 0.3);
            x += peakW * 0.8;
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        p.fillShaded(hex(0x7fa8e0), 0, h, 3);
    } else if (layer == "mid") {
        // Two whole periods fit the width here, and three in the near layer, so the outline has
        // the same height at both edges.
        hillBand(p, w, h, h * 0.15, h * 0.35, w / 2, hex(0x7fcf5a), 0.8);
    } else {
        hillBand(p, w, h, h * 0.2, h * 0.25, w / 3, hex(0x3faa3a), 2.1);
        Scatter rnd(9);
        for (int i = 0; i < 16; ++i) {
            flower(p, rnd.range(0, w), rnd.range(h * 0.6, h - 8), 6, hex(0xffffff));
        }
    }
}

void drawTileLayer(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    int layer = e.intParam("layer", 0);
    // Layers 0 to 3 run from the sky to the nearest trees, and the default case serves layer 3.
    // The recipe's integer range keeps other values out.
    switch (layer) {
    case 0: {
        verticalGradient(cr, 0, h, hex(0x5ab8ff), hex(0xd8f0ff), 0, w);
        Scatter rnd(5);
        for (int i = 0; i < 3; ++i) {
            // Clouds are placed at 20%, 50% and 80% of the width so that the tile edges stay
            // clear: at a width of 720 the first spans from 144 - 100 = 44 and the last ends at
            // 676.
            double cx = w * (0.2 + 0.3 * i), cy = rnd.range(120, 520);
            cloudShape(p, cx, cy, 200, 80, 0.75);
        }
        break;
    }
    case 1: {
        // Far mountains; the outline repeats with the tile width.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        // The ridge meets both edges at 0.55 h, which makes neighbouring tiles join. The fill
        // below uses no outline, since a line down the sides would show at each seam.
        cairo_line_to(cr, 0, h * 0.55);
        cairo_line_to(cr, w * 0.22, h * 0.12);
        cairo_line_to(cr, w * 0.45, h * 0.5);
        cairo_line_to(cr, w * 0.7, h * 0.2);
        cairo_line_to(cr, w, h * 0.55);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        p.fillShaded(hex(0x8aa8d8), 0, h, 0);
        // These are the two summits of the ridge above, repeated by hand; if a summit moves, its
        // cap has to move too. Comparing px with 0.22 is exact because both are the same literal.
        for (double px : {0.22, 0.7}) {
            double py = px == 0.22 ? 0.12 : 0.2;
            cairo_move_to(cr, w * px, h * py);
            cairo_line_to(cr, w * px - 40, h * py + 60);
            cairo_line_to(cr, w * px + 40, h * py + 60);
            cairo_close_path(cr);
            p.fillFlat(hex(0xffffff), 0.85);
        }
        break;
    }
    case 2:
        // One period equals the tile width, so both edges have the same height, and the outline is
        // switched off as in the mountains.
        hillBand(p, w, h, h * 0.2, h * 0.3, w, hex(0x7fcf5a), 0, 0);
        break;
    default: {
        hillBand(p, w, h, h * 0.35, h * 0.2, w / 2, hex(0x3faa3a), 1, 0);
        for (int i = 0; i < 3; ++i) {
            // Trees stand at 15%, 48% and 81% of the width. Their crowns are 46 in radius, so on a
            // tile 720 wide they stay off the edges; the first starts at 108 - 46 = 62. Each crown
            // is painted after its trunk to cover the top.
            double tx = w * (0.15 + 0.33 * i);
            p.roundRect(tx - 8, h * 0.3, 16, h * 0.4, 4);
            p.fillOutlined(hex(0x8a5a2a), 2.5);
            p.circle(tx, h * 0.28, 46);
            p.fillShaded(hex(0x2f9a3a), h * 0.28 - 46, h * 0.28 + 46, 3);
        }
        break;
    }
    }
}

void drawCloud(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    cairo_new_path(cr);
    p.ellipse(w * 0.5, h * 0.66, w * 0.46, h * 0.28);
    p.circle(w * 0.32, h * 0.5, h * 0.3);
    p.circle(w * 0.56, h * 0.38, h * 0.36);
    p.circle(w * 0.76, h * 0.55, h * 0.24);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    p.stroke(hex(0xb8d8f0), 3);
    // A flat bluish ellipse near the bottom is painted over the white to shade the underside.
    p.ellipse(w * 0.5, h * 0.78, w * 0.36, h * 0.1);
    p.fillFlat(hex(0xd8ecff), 0.9);
}

// Paints a rounded grass strip with small blades hanging from its lower edge. The blades start 2
// pixels inside the strip and reach 6 below it, so no gap opens between them. drawPiece and
// drawGround call it after the earth, to cover the earth's flat top.
void grassTop(Painter& p, double x, double y, double w, double thick, Rgb grass) {
    p.roundRect(x, y, w, thick, thick / 2);
    p.fillShaded(grass, y, y + thick, 3);
    for (double gx = x + 10; gx < x + w - 6; gx += 14) {
        cairo_move_to(p.cr(), gx, y + thick - 2);
        cairo_line_to(p.cr(), gx + 5, y + thick + 6);
        cairo_line_to(p.cr(), gx + 10, y + thick - 2);
        p.fillFlat(grass.darker(0.85));
    }
}

void drawTileGround(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    // The earth ellipse is painted first and ends at 0.97 h; the grass ellipse over it ends at
    // 0.72 h, so the difference shows as a thick rim of soil.
    p.ellipse(w / 2, h * 0.55, w / 2 - 4, h * 0.42);
    p.fillShaded(hex(0xb87a45), h * 0.15, h, 3.5);
    p.ellipse(w / 2, h * 0.38, w / 2 - 4, h * 0.34);
    p.fillShaded(hex(0x6fd04a), 4, h * 0.72, 3.5);
    p.ellipse(w * 0.35, h * 0.28, w * 0.18, h * 0.08);
    p.fillFlat(hex(0xffffff), 0.3);
}

void drawPiece(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    bool trap = e.param("kind") == "trap";
    // A floating island; the trap is cracked stone with spikes.
    cairo_new_path(cr);
    cairo_move_to(cr, 8, h * 0.35);
    cairo_line_to(cr, w - 8, h * 0.35);
    cairo_curve_to(cr, w - 30, h * 0.8, w * 0.6, h - 4, w / 2, h - 4);
    cairo_curve_to(cr, w * 0.4, h - 4, 30, h * 0.8, 8, h * 0.35);
    cairo_close_path(cr);
    p.fillShaded(trap ? hex(0x7a7f8f) : hex(0xb87a45), h * 0.3, h, 3.5);
    if (trap) {
        for (int i = 0; i < 6; ++i) {
            // Six spikes share five equal gaps, from x = 22 to w - 22. The slab painted next
            // covers 0.3 h to 0.44 h and hides their feet at 0.38 h.
            double x = 22 + i * (w - 44) / 5.0;
            cairo_move_to(cr, x - 12, h * 0.38);
            cairo_line_to(cr, x, 4);
            cairo_line_to(cr, x + 12, h * 0.38);
            cairo_close_path(cr);
            p.fillShaded(hex(0xd8dde8), 4, h * 0.38, 3);
        }
        p.roundRect(6, h * 0.3, w - 12, h * 0.14, 6);
        p.fillShaded(hex(0x5a5f6f), h * 0.3, h * 0.44, 3);
        cairo_move_to(cr, w * 0.45, h * 0.5);
        cairo_line_to(cr, w * 0.52, h * 0.65);
        cairo_line_to(cr, w * 0.47, h * 0.78);
        p.stroke(Painter::ink(), 3);
    } else {
        grassTop(p, 4, h * 0.22, w - 8, h * 0.22, hex(0x6fd04a));
        for (double sx : {0.3, 0.62}) {
            p.circle(w * sx, h * 0.62, 6);
            p.fillFlat(hex(0x8a5a2a), 0.6);
        }
    }
}

void drawGround(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    int style = e.intParam("style", 1);
    // State 2 is the ground after the runner has left: the top sinks 6 pixels, the grass darkens
    // and cracks appear, while the underside stays where it was.
    bool left = e.intParam("state", 1) == 2;
    Rgb top = style == 1 ? hex(0x6fd04a) : style == 2 ? hex(0xf0f6ff) : hex(0xffc23a);
    Rgb earth = style == 1 ? hex(0xb87a45) : style == 2 ? hex(0x8aa0c0) : hex(0xd98b3a);
    double surface = h / 2; // the runner stands on the middle line of the picture
    double sink = left ? 6 : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, 6, surface + sink);
    cairo_line_to(cr, w - 6, surface + sink);
    cairo_line_to(cr, w - 18, h - 40);
    cairo_curve_to(cr, w * 0.65, h - 4, w * 0.35, h - 4, 18, h - 40);
    cairo_close_path(cr);
    p.fillShaded(earth, surface, h, 3.5);
    for (int i = 0; i < 4; ++i) {
        p.ellipse(w * (0.25 + 0.17 * i), surface + 50 + (i % 2) * 40, 10, 6);
        p.fillFlat(earth.darker(0.75), 0.7);
    }
    // The strip runs from 10 pixels above the surface line to 16 below it, covering the joint with
    // the earth.
    grassTop(p, 2, surface - 10 + sink, w - 4, 26, left ? top.darker(0.85) : top);
    if (style == 3) {
        for (int i = 0; i < 3; ++i) {
            p.star(w * (0.25 + 0.25 * i), surface + 2 + sink, 6, 2.5, 4);
            p.fillFlat(hex(0xffffff), 0.8);
        }
    }
    if (left) {
        // The ground just left shows cracks.
        cairo_move_to(cr, w * 0.4, surface + sink + 16);
        cairo_line_to(cr, w * 0.48, surface + 60);
        cairo_line_to(cr, w * 0.42, surface + 90);
        cairo_move_to(cr, w * 0.7, surface + sink + 16);
        cairo_line_to(cr, w * 0.64, surface + 70);
        p.stroke(Painter::ink(), 3);
    }
}

void drawDust(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    for (int i = 0; i < 5; ++i) {
        // The puffs follow a sine so their heights vary: the first sits at 0.6 h, the second near
        // 0.48 h. The radius alternates between 0.22 h and 0.28 h.
        double x = w * (0.18 + 0.16 * i), y = h * (0.6 - 0.12 * std::sin(i * 1.3));
        p.circle(x, y, h * (0.22 + 0.06 * (i % 2)));
        p.fillFlat(hex(0xfff6e6), 0.8);
    }
}

void drawPlatform(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    std::string part = e.param("part");
    cairo_rectangle(cr, 0, 0, w, h);
    p.fillShaded(hex(0x6a5a7a), 0, h, 0);
    p.roundRect(2, 2, w - 4, h - 4, 5);
    p.fillShaded(hex(0x8a7a9a), 2, h - 2, 2);
    p.gloss(w * 0.35, h * 0.25, w * 0.2, h * 0.08, 0.3);
    // Only end pieces get a dark side line; a middle piece has none, so it can be set between
    // others without a visible joint. Any part other than "right" or "middle" gets the line on the
    // left.
    if (part != "middle") {
        double x = part == "right" ? w - 4 : 4;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
        p.stroke(Painter::ink(), 6);
    }
}

void drawStick(cairo_t* cr, const ManifestEntry& e) {
    // Shaded across its width only: the game stretches it lengthwise.
    double w = e.width;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.2, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 0.35, 0.85, 0.55, 0.28);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.26, 0.12);
    cairo_rectangle(cr, 0, 0, w, e.height);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawDot(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    // The 3 pixel margin leaves room for the outline, half of which lies outside the circle: a 40
    // pixel picture gives r = 17 and an outer edge at 18.5.
    double r = std::min(e.width, e.height) / 2.0 - 3;
    p.circle(e.width / 2.0, e.height / 2.0, r);
    p.fillShaded(hex(0xd8a060), e.height / 2.0 - r, e.height / 2.0 + r, 3);
}

void drawLeg(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    p.roundRect(1, 1, e.width - 2, e.height - 2, e.height / 2.0);
    p.fillOutlined(hex(0xd9443a), 1.5);
}

void drawHook(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    p.roundRect(4, 4, w - 8, h * 0.3, 6);
    p.fillShaded(hex(0x8a8f9f), 4, h * 0.34, 3);
    cairo_new_path(cr);
    // The arc from -18 to 198 degrees runs through the bottom, giving a hook open at the top. An
    // open curve has no fill to outline, so it is stroked twice, 9 wide in ink and then 5 in
    // steel, leaving 2 pixels of ink on each side. The path is rebuilt because stroking clears it.
    cairo_arc(cr, w / 2, h * 0.62, h * 0.22, -kPi * 0.1, kPi * 1.1);
    p.stroke(Painter::ink(), 9);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h * 0.62, h * 0.22, -kPi * 0.1, kPi * 1.1);
    p.stroke(hex(0xc9d3de), 5);
}

void drawBoat(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    double deck = h * 0.62;
    // The mast goes first, the sails beside it next and the hull last, so that the hull covers the
    // foot of the mast.
    cairo_move_to(cr, w * 0.5, 6);
    cairo_line_to(cr, w * 0.5, deck);
    p.stroke(Painter::ink(), 6);
    cairo_move_to(cr, w * 0.5 + 6, 12);
    cairo_curve_to(cr, w * 0.85, deck * 0.4, w * 0.85, deck * 0.7, w * 0.5 + 6, deck - 8);
    cairo_close_path(cr);
    p.fillShaded(hex(0xfff6e6), 12, deck, 3);
    cairo_move_to(cr, w * 0.5 - 6, 22);
    cairo_line_to(cr, w * 0.2, deck - 8);
    cairo_line_to(cr, w * 0.5 - 6, deck - 8);
    cairo_close_path(cr);
    p.fillShaded(hex(0xef5a5a), 22, deck, 3);
    cairo_move_to(cr, 6, deck);
    cairo_line_to(cr, w - 6, deck);
    cairo_line_to(cr, w * 0.82, h - 8);
    cairo_line_to(cr, w * 0.18, h - 8);
    cairo_close_path(cr);
    p.fillShaded(hex(0xa8632a), deck, h, 3.5);
    cairo_move_to(cr, w * 0.12, deck + (h - deck) * 0.35);
    cairo_line_to(cr, w * 0.88, deck + (h - deck) * 0.35);
    p.stroke(hex(0xffd24a), 4);
}

void drawWall(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    cairo_rectangle(cr, 0, 0, w, h);
    p.fillFlat(hex(0x5a4a6a));
    // Bricks in rows that repeat within the height, so stacked segments join.
    double rowH = h / 4;
    for (int row = 0; row < 4; ++row) {
        // Odd rows are shifted by half a brick, which is a quarter of the width. Four rows keep
        // the pattern going between stacked segments: the shifted row 3 is followed by the
        // unshifted row 0 of the next one. An odd number of rows would break this.
        double off = row % 2 ? -w * 0.25 : 0;
        for (double x = off; x < w; x += w * 0.5) {
            p.roundRect(x + 2, row * rowH + 2, w * 0.5 - 4, rowH - 4, 5);
            p.fillShaded(hex(0x9a7ab0), row * rowH, (row + 1) * rowH, 2);
        }
    }
    // The shaft side (right edge) catches the light.
    cairo_rectangle(cr, w - 8, 0, 8, h);
    p.fillFlat(hex(0x2b1d2e));
    cairo_rectangle(cr, w - 14, 0, 6, h);
    p.fillFlat(hex(0xd8c0f0), 0.5);
}

void drawBeam(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    // A spiked log reaching out from the wall; spikes on top, where the climber hits it.
    for (double x = 30; x < w - 20; x += 26) {
        cairo_move_to(cr, x - 9, h * 0.45);
        cairo_line_to(cr, x, 2);
        cairo_line_to(cr, x + 9, h * 0.45);
        cairo_close_path(cr);
        p.fillShaded(hex(0xd8dde8), 2, h * 0.45, 2.5);
    }
    // The log is painted after the spikes and starts at 0.38 h, so it hides their feet at 0.45 h.
    // It ends at w - 6, and the two ellipses around w - 10 form its cut end.
    p.roundRect(-10, h * 0.38, w + 4, h * 0.58, h * 0.29);
    p.fillShaded(hex(0xa8632a), h * 0.38, h, 3.5);
    p.ellipse(w - 10, h * 0.67, h * 0.18, h * 0.26);
    p.fillOutlined(hex(0xe8b07a), 2.5);
    p.ellipse(w - 10, h * 0.67, h * 0.08, h * 0.12);
    p.stroke(hex(0xa8632a), 2);
}

void drawBranch(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    bool end = e.param("part") == "end";
    // A middle piece overruns both sides by 2 pixels and has ink along the top and bottom only, so
    // pieces join end to end.
    cairo_rectangle(cr, end ? 10 : -2, h * 0.2, end ? w - 10 : w + 4, h * 0.6);
    p.fillShaded(hex(0x9a5f2a), h * 0.2, h * 0.8, 0);
    cairo_move_to(cr, -2, h * 0.2);
    cairo_line_to(cr, w + 2, h * 0.2);
    cairo_move_to(cr, -2, h * 0.8);
    cairo_line_to(cr, w + 2, h * 0.8);
    p.stroke(Painter::ink(), 3);
    if (end) {
        // The cap is painted last because the two ink lines also run across the 10 pixels in front
        // of the wood, and it has to cover them.
        p.roundRect(0, 0, 18, h, 6);
        p.fillShaded(hex(0x6a4a2a), 0, h, 3);
        p.ellipse(w * 0.6, h * 0.15, 14, 8);
        p.fillOutlined(hex(0x5fc24a), 2.5);
    } else {
        cairo_move_to(cr, w * 0.2, h * 0.45);
        cairo_line_to(cr, w * 0.8, h * 0.5);
        p.stroke(hex(0x6a4a2a), 2);
    }
}

void drawShaftGround(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    // The lowest possible crest is 0.1 h + 1.35 * 0.2 h = 0.37 h, above the earth that starts at
    // 0.55 h, so some grass shows along the whole width.
    hillBand(p, w, h, h * 0.1, h * 0.2, w / 3, hex(0x4fb84a), 0.5);
    cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
    p.fillShaded(hex(0x8a5a2a), h * 0.55, h, 0);
    Scatter rnd(11);
    for (int i = 0; i < 20; ++i) {
        // Centres stay at least 10 pixels above the bottom and the upright radius is below 10, so
        // no stone is cut off there.
        p.ellipse(rnd.range(0, w), rnd.range(h * 0.62, h - 10), rnd.range(10, 22), rnd.range(6, 10));
        p.fillFlat(hex(0x6a4020), 0.7);
    }
}

void drawDish(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    p.ellipse(w / 2, h * 0.55, w / 2 - 3, h * 0.4);
    p.fillShaded(hex(0xf4f8ff), h * 0.15, h * 0.95, 3);
    p.ellipse(w / 2, h * 0.48, w * 0.32, h * 0.22);
    p.stroke(hex(0x9ac0e8), 3);
}

void drawBelt(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    cairo_rectangle(cr, 0, 0, w, h);
    p.fillShaded(hex(0x5a5f6f), 0, h, 0);
    // A 3 pixel line centred 1.5 pixels from the edge lies entirely inside the picture; on the
    // edge itself half of it would be lost.
    cairo_move_to(cr, 0, 1.5);
    cairo_line_to(cr, w, 1.5);
    cairo_move_to(cr, 0, h - 1.5);
    cairo_line_to(cr, w, h - 1.5);
    p.stroke(Painter::ink(), 3);
    // Rollers start at 10 and repeat every 30, so belt pieces laid side by side keep the spacing
    // only if their width is a multiple of 30.
    for (double x = 10; x < w; x += 30) {
        p.circle(x, h / 2, h * 0.22);
        p.fillOutlined(hex(0xb8c4d4), 2);
    }
}

} // namespace

// The words listed here are the same strings the drawing functions compare with, and several of
// those end in an else: an added theme without its own branch would be drawn as "castle", an added
// hill layer as "near". Change the list and the function together. The integer ranges likewise
// match the values handled in drawTileLayer and drawGround.
void addSceneryRecipes(RecipeBook& book) {
    book.add({"backdrop",
              AssetKind::Image,
              {choice("theme", {"meadow", "sky", "kitchen", "sea", "field", "castle", "dusk"})},
              drawBackdrop});
    book.add({"hills", AssetKind::Image, {choice("layer", {"far", "mid", "near"})}, drawHills});
    book.add({"tile_layer", AssetKind::Image, {integer("layer", 0, 3)}, drawTileLayer});
    book.add({"cloud", AssetKind::Image, {}, drawCloud});
    book.add({"tile_ground", AssetKind::Image, {}, drawTileGround});
    book.add({"piece", AssetKind::Image, {choice("kind", {"safe", "trap"})}, drawPiece});
    book.add({"ground", AssetKind::Image, {integer("style", 1, 3), integer("state", 1, 2)}, drawGround});
    book.add({"dust", AssetKind::Image, {}, drawDust});
    book.add({"platform", AssetKind::Image, {choice("part", {"right", "left", "middle"})}, drawPlatform});
    book.add({"stick", AssetKind::Image, {}, drawStick});
    book.add({"dot", AssetKind::Image, {}, drawDot});
    book.add({"leg", AssetKind::Image, {}, drawLeg});
    book.add({"hook", AssetKind::Image, {}, drawHook});
    book.add({"boat", AssetKind::Image, {}, drawBoat});
    book.add({"wall", AssetKind::Image, {}, drawWall});
    book.add({"beam", AssetKind::Image, {}, drawBeam});
    book.add({"branch", AssetKind::Image, {choice("part", {"end", "middle"})}, drawBranch});
    book.add({"shaft_ground", AssetKind::Image, {}, drawShaftGround});
    book.add({"dish", AssetKind::Image, {}, drawDish});
    book.add({"belt", AssetKind::Image, {}, drawBelt});
}

} // namespace assetgen
