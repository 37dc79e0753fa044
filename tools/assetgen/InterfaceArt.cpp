/*
 * Draws interface pictures as vector shapes and registers them as recipes. addInterfaceRecipes
 * ties a recipe name and its parameters to a draw function, which gets a cairo context and the
 * manifest entry when the picture is rendered. The functions take size and options from the entry
 * and keep no state between calls. Shapes are laid down back to front, so the order of steps
 * decides what covers what. y grows downwards, and positions are pixel insets or fractions of the
 * size.
 */
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/RecipeBook.h"

#include <cmath>

namespace assetgen {

namespace {

// Blue has no branch of its own: it is the fallback, so an unknown name gives blue as well.
Rgb namedColour(const std::string& name) {
    if (name == "green") {
        return hex(0x56c23a);
    }
    if (name == "orange") {
        return hex(0xff9a1f);
    }
    if (name == "red") {
        return hex(0xef4f4f);
    }
    if (name == "purple") {
        return hex(0x9a5be0);
    }
    if (name == "teal") {
        return hex(0x2fb8b0);
    }
    if (name == "yellow") {
        return hex(0xffc928);
    }
    return hex(0x3f9ef2);
}

// A name added here also needs a branch in namedColour, or it comes out blue. The list is built
// during static initialisation, so addInterfaceRecipes has to run after that.
const std::vector<std::string> kColours = {"blue", "green", "orange", "red", "purple", "teal", "yellow"};

void drawPanel(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    std::string style = e.param("style");
    Rgb frame = style == "menu" ? hex(0x2c6e8f) : style == "continue" ? hex(0xd98b3a) : hex(0x6a4fc9);
    Rgb inner = style == "menu" ? hex(0x173c52) : style == "continue" ? hex(0xfff3d6) : hex(0x3b2a7a);
    // Drop shadow, frame, inner well.
    p.roundRect(8, 14, w - 16, h - 18, 42);
    p.fillFlat(hex(0x000000), 0.25);
    p.roundRect(6, 6, w - 12, h - 16, 40);
    p.fillShaded(frame, 6, h - 10, 5);
    p.roundRect(26, 96, w - 52, h - 130, 26);
    if (style == "continue") {
        p.fillOutlined(inner, 3);
    } else {
        // The well spans y = 96 to 96 + (h - 130) = h - 34, and the gradient uses the same ends.
        // cairo_fill_preserve keeps the path, which the stroke needs for the outline.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 96, 0, h - 34);
        Rgb a = inner.lighter(0.15);
        cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(g, 1, inner.r, inner.g, inner.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        p.stroke(Painter::ink(), 3);
    }
    // Title band behind the title the game writes at the top.
    p.roundRect(40, 18, w - 80, 70, 22);
    p.fillFlat(frame.darker(0.75), 0.85);
    p.gloss(w * 0.3, 24, w * 0.22, 7, 0.35);
    // Studs in the frame corners.
    for (double sx : {22.0, w - 22}) {
        for (double sy : {22.0, h - 28}) {
            p.circle(sx, sy, 7);
            p.fillShaded(hex(0xffd24a), sy - 7, sy + 7, 2);
        }
    }
    if (style != "continue") {
        // A few faint stars in the well keep the large plain area lively.
        for (int i = 0; i < 9; ++i) {
            // Multiples of a fixed step, wrapped by fmod, look scattered yet repeat exactly on the
            // next run. With w = 400 the fourth star has 3 * 137 = 411, wrapped at 280 to 131, so
            // sx = 191. The layout assumes w above 120 and h above 200.
            double sx = 60 + std::fmod(i * 137.0, w - 120);
            double sy = 130 + std::fmod(i * 211.0, h - 200);
            p.star(sx, sy, 7, 3, 4, i * 0.3);
            p.fillFlat(hex(0xffffff), 0.12);
        }
    }
}

void drawButton(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    bool pressed = e.param("tone") == "pressed";
    Rgb base = namedColour(e.param("colour", "green"));
    if (pressed) {
        base = base.darker(0.8);
    }
    // Despite its name, a positive lift moves the face down. The base ends at h - 2 and the face
    // at h - 11, so 9 pixels of edge show; when pressed the face ends at h - 8 and 6 remain.
    double lift = pressed ? 3 : 0;
    p.roundRect(4, 10, w - 8, h - 12, (h - 12) / 2);
    p.fillFlat(base.darker(0.55));
    p.roundRect(4, 3 + lift, w - 8, h - 14, (h - 14) / 2);
    p.fillShaded(base, 3 + lift, h - 11 + lift, 3.5);
    if (!pressed) {
        p.roundRect(h * 0.35, 9, w - h * 0.7, h * 0.22, h * 0.11);
        p.fillFlat(hex(0xffffff), 0.4);
    }
}

// cx and cy give the centre, and offsets are fractions of s, so the shape scales with its button.
// A symbol that matches no branch draws nothing.
void drawSymbol(Painter& p, const std::string& symbol, double cx, double cy, double s) {
    cairo_t* cr = p.cr();
    Rgb white = hex(0xffffff);
    cairo_new_path(cr);
    if (symbol == "pause") {
        p.roundRect(cx - s * 0.42, cy - s * 0.5, s * 0.3, s, s * 0.08);
        p.roundRect(cx + s * 0.12, cy - s * 0.5, s * 0.3, s, s * 0.08);
        p.fillOutlined(white, 2.5);
    } else if (symbol == "close") {
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
        cairo_move_to(cr, cx + s * 0.4, cy - s * 0.4);
        cairo_line_to(cr, cx - s * 0.4, cy + s * 0.4);
        // The cross is stroked wide in ink, then narrower in white on top, which leaves a rim of
        // (0.34 - 0.2) / 2 = 0.07 s on both sides. In the reverse order the ink would hide the
        // white.
        p.stroke(Painter::ink(), s * 0.34);
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
        cairo_move_to(cr, cx + s * 0.4, cy - s * 0.4);
        cairo_line_to(cr, cx - s * 0.4, cy + s * 0.4);
        p.stroke(white, s * 0.2);
    } else if (symbol == "ok") {
        cairo_move_to(cr, cx - s * 0.45, cy);
        cairo_line_to(cr, cx - s * 0.12, cy + s * 0.35);
        cairo_line_to(cr, cx + s * 0.5, cy - s * 0.38);
        p.stroke(Painter::ink(), s * 0.32);
        cairo_move_to(cr, cx - s * 0.45, cy);
        cairo_line_to(cr, cx - s * 0.12, cy + s * 0.35);
        cairo_line_to(cr, cx + s * 0.5, cy - s * 0.38);
        p.stroke(white, s * 0.18);
    } else if (symbol == "left" || symbol == "right") {
        double d = symbol == "left" ? -1 : 1;
        // An arrow pointing up and to the side: the direction of the hop.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // A positive angle turns clockwise on screen, so for right (d = 1) the tip moves from (0,
        // -0.55 s) to about (0.39 s, -0.39 s). Left mirrors it.
        cairo_rotate(cr, d * M_PI / 4);
        cairo_move_to(cr, 0, -s * 0.55);
        cairo_line_to(cr, s * 0.45, -s * 0.05);
        cairo_line_to(cr, s * 0.18, -s * 0.05);
        cairo_line_to(cr, s * 0.18, s * 0.5);
        cairo_line_to(cr, -s * 0.18, s * 0.5);
        cairo_line_to(cr, -s * 0.18, -s * 0.05);
        cairo_line_to(cr, -s * 0.45, -s * 0.05);
        cairo_close_path(cr);
        // Cairo stores path points already transformed, so the arrow keeps its turn after the
        // restore.
        cairo_restore(cr);
        p.fillOutlined(white, 3);
    } else if (symbol == "jump" || symbol == "double") {
        int n = symbol == "jump" ? 1 : 2;
        for (int i = 0; i < n; ++i) {
            // A single chevron sits at the centre; a pair is moved 0.22 s up and down, so together
            // they stay centred.
            double oy = cy + (n == 1 ? 0 : (i == 0 ? -s * 0.22 : s * 0.22));
            cairo_move_to(cr, cx - s * 0.45, oy + s * 0.2);
            cairo_line_to(cr, cx, oy - s * 0.25);
            cairo_line_to(cr, cx + s * 0.45, oy + s * 0.2);
            p.stroke(Painter::ink(), s * 0.3);
            cairo_move_to(cr, cx - s * 0.45, oy + s * 0.2);
            cairo_line_to(cr, cx, oy - s * 0.25);
            cairo_line_to(cr, cx + s * 0.45, oy + s * 0.2);
            p.stroke(white, s * 0.16);
        }
    }
}

void drawRoundButton(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    bool pressed = e.intParam("pressed", 0) == 1;
    Rgb base = namedColour(e.param("colour", "blue"));
    if (pressed) {
        base = base.darker(0.78);
    }
    // At 100 x 100, r = 46 and cy = 48, so the dark disc ends at 48 + 4 + 46 = 98, inside the
    // picture. Pressing moves face and symbol down by 3, which leaves 1 of the 4 pixels of edge.
    double r = std::min(w, h) / 2 - 4;
    double cx = w / 2, cy = h / 2 - 2;
    p.circle(cx, cy + 4, r);
    p.fillFlat(base.darker(0.5));
    double lift = pressed ? 3 : 0;
    p.circle(cx, cy + lift, r);
    p.fillShaded(base, cy - r, cy + r, 3.5);
    if (!pressed) {
        p.gloss(cx - r * 0.25, cy - r * 0.55, r * 0.5, r * 0.22, 0.45);
    }
    drawSymbol(p, e.param("symbol"), cx, cy + lift, r * 0.95);
}

void drawGift(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    bool band = e.intParam("band", 0) == 1;
    // With a band the box gets shorter from below, while the lid stays where it was because top
    // does not depend on the band.
    double boxBottom = band ? h - 44 : h - 6;
    double top = h * 0.28;
    if (band) {
        // Room at the foot for the caption the game writes there.
        p.roundRect(4, h - 46, w - 8, 40, 18);
        p.fillShaded(hex(0x7b3fc4), h - 46, h - 6, 3);
    }
    double bx = w * 0.16, bw = w * 0.68;
    p.roundRect(bx, top + 12, bw, boxBottom - top - 12, 8);
    p.fillShaded(hex(0xe9434f), top + 12, boxBottom, 3.5);
    p.roundRect(bx - 6, top, bw + 12, 26, 7);
    p.fillShaded(hex(0xf25b66), top, top + 26, 3.5);
    p.roundRect(w / 2 - 9, top, 18, boxBottom - top, 3);
    p.fillOutlined(hex(0xffd54a), 2.5);
    // Bow.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2, top + 2);
        // The curve starts and ends at the knot, which closes the loop, and side mirrors it. The
        // first control point lies at 0.28 h - 0.3 h, just above the picture, but its weight is at
        // most 4/9, so the loop itself stays inside.
        cairo_curve_to(cr, w / 2 + side * w * 0.35, top - h * 0.3, w / 2 + side * w * 0.38, top + 6, w / 2,
                       top + 2);
        p.fillOutlined(hex(0xffd54a), 3);
    }
    p.circle(w / 2, top + 2, 8);
    p.fillOutlined(hex(0xffb21f), 2.5);
    p.gloss(bx + bw * 0.25, top + 40, bw * 0.12, 10, 0.35);
}

void drawCaption(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    cairo_new_path(cr);
    // Both ribbon tails form one path, painted before the band. They reach in to 0.2 w and 0.8 w
    // while the band spans 0.12 w to 0.88 w, so it overlaps their inner ends and no gap shows.
    cairo_move_to(cr, 4, h * 0.25);
    cairo_line_to(cr, w * 0.12, h * 0.55);
    cairo_line_to(cr, 4, h * 0.85);
    cairo_line_to(cr, w * 0.2, h * 0.85);
    cairo_line_to(cr, w * 0.2, h * 0.25);
    cairo_close_path(cr);
    cairo_move_to(cr, w - 4, h * 0.25);
    cairo_line_to(cr, w * 0.88, h * 0.55);
    cairo_line_to(cr, w - 4, h * 0.85);
    cairo_line_to(cr, w * 0.8, h * 0.85);
    cairo_line_to(cr, w * 0.8, h * 0.25);
    cairo_close_path(cr);
    p.fillOutlined(hex(0xc23b4a), 3);
    p.roundRect(w * 0.12, 4, w * 0.76, h * 0.72, 10);
    p.fillShaded(hex(0xef5a5a), 4, h * 0.76, 3.5);
    p.text(e.param("text"), w / 2, h * 0.4, h * 0.46, hex(0xffffff), hex(0x7a1f2b));
}

void drawCoin(Painter& p, double cx, double cy, double r) {
    p.circle(cx, cy + r * 0.08, r);
    p.fillFlat(hex(0xb8740f));
    p.circle(cx, cy, r);
    // The minimum keeps the rim visible on small coins: at r = 10 a tenth would be 1, so 2 is
    // used.
    p.fillShaded(hex(0xffc21a), cy - r, cy + r, std::max(2.0, r * 0.1));
    p.circle(cx, cy, r * 0.72);
    p.stroke(hex(0xd8901a), std::max(1.5, r * 0.08));
    p.star(cx, cy, r * 0.45, r * 0.2, 5);
    p.fillFlat(hex(0xfff2b0));
    p.gloss(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16, 0.6);
}

void drawCoinRecipe(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    // At 60 x 60 this gives r = 27 and a centre at y = 29. The coin's lower disc then ends at 29 +
    // 2.16 + 27 = 58.16, so it is not cut off.
    double r = std::min(e.width, e.height) / 2.0 - 3;
    drawCoin(p, e.width / 2.0, e.height / 2.0 - 1, r);
}

void drawHudBox(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    Rgb base = namedColour(e.param("colour", "blue"));
    p.roundRect(3, 5, w - 6, h - 7, (h - 7) / 2);
    p.fillFlat(hex(0x000000), 0.25);
    p.roundRect(3, 3, w - 6, h - 8, (h - 8) / 2);
    p.fillShaded(base, 3, h - 5, 3);
    p.roundRect(h * 0.3, 8, w - h * 0.6, (h - 8) * 0.25, 6);
    p.fillFlat(hex(0xffffff), 0.3);
    std::string icon = e.param("icon", "none");
    double r = (h - 8) * 0.36;
    // The corner radius is about half the height, so x = h / 2 puts the icon in the rounded left
    // end. Icon "none" matches neither branch and leaves that end plain.
    double cx = h * 0.5, cy = h / 2.0 - 1;
    if (icon == "clock") {
        p.circle(cx, cy, r);
        p.fillOutlined(hex(0xffffff), 2.5);
        cairo_move_to(p.cr(), cx, cy);
        cairo_line_to(p.cr(), cx, cy - r * 0.65);
        cairo_move_to(p.cr(), cx, cy);
        cairo_line_to(p.cr(), cx + r * 0.5, cy);
        p.stroke(Painter::ink(), 2.5);
    } else if (icon == "star") {
        p.star(cx, cy, r * 1.1, r * 0.5, 5);
        p.fillOutlined(hex(0xffd43b), 2.5);
    }
}

void drawScoreFrame(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double w = e.width, h = e.height;
    p.roundRect(4, 4, w - 8, h - 8, 24);
    p.fillShaded(hex(0xffb02e), 4, h - 4, 4);
    p.roundRect(18, 16, w - 36, h - 32, 16);
    p.fillOutlined(hex(0x4a2a17), 3);
    p.roundRect(24, 20, w - 48, (h - 40) * 0.3, 10);
    p.fillFlat(hex(0xffffff), 0.1);
    // A star centred 14 pixels in with radius 11 reaches from 3 to 25, across the frame edge at 4
    // and the well edge at 18, so it has to be painted after both.
    for (double sx : {14.0, w - 14}) {
        p.star(sx, h / 2, 11, 5, 5);
        p.fillOutlined(hex(0xfff06a), 2);
    }
}

void drawClockFace(Painter& p, double cx, double cy, double r, bool bonus) {
    cairo_t* cr = p.cr();
    // Bells and feet begin inside the body's radius and are painted first, so the body covers
    // their inner ends.
    for (int side : {-1, 1}) {
        p.circle(cx + side * r * 0.62, cy - r * 0.82, r * 0.3);
        p.fillShaded(hex(0xff5a4f), cy - r * 1.1, cy - r * 0.5, 2.5);
    }
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * r * 0.5, cy + r * 0.75);
        cairo_line_to(cr, cx + side * r * 0.72, cy + r * 1.0);
        p.stroke(Painter::ink(), std::max(2.5, r * 0.14));
    }
    p.circle(cx, cy, r);
    p.fillShaded(hex(0xff5a4f), cy - r, cy + r, std::max(2.5, r * 0.09));
    p.circle(cx, cy, r * 0.78);
    p.fillOutlined(hex(0xfffaf0), std::max(1.5, r * 0.05));
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.7, cy + std::sin(a) * r * 0.7);
        p.stroke(Painter::ink(), std::max(1.5, r * 0.05));
    }
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.5);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.38, cy + r * 0.1);
    p.stroke(Painter::ink(), std::max(2.0, r * 0.09));
    p.circle(cx, cy, r * 0.08);
    p.fillFlat(Painter::ink());
    p.gloss(cx - r * 0.35, cy - r * 0.4, r * 0.25, r * 0.14, 0.7);
    if (bonus) {
        // The badge reaches 0.72 r + 0.38 r = 1.1 r to the right, past the body, so the caller has
        // to leave room for it.
        p.circle(cx + r * 0.72, cy + r * 0.62, r * 0.38);
        p.fillShaded(hex(0x49c43a), cy + r * 0.24, cy + r, 2.5);
        cairo_move_to(cr, cx + r * 0.72 - r * 0.2, cy + r * 0.62);
        cairo_line_to(cr, cx + r * 0.72 + r * 0.2, cy + r * 0.62);
        cairo_move_to(cr, cx + r * 0.72, cy + r * 0.42);
        cairo_line_to(cr, cx + r * 0.72, cy + r * 0.82);
        p.stroke(hex(0xffffff), std::max(2.5, r * 0.1));
    }
}

void drawClockRecipe(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    // The bells reach 1.12 r above the centre, so the radius must stay well under half the
    // picture. At 100 x 100, r = 36, the centre is at y = 52.88 and the bells start near 12.6. The
    // small shift down balances the bells against the shorter feet.
    double r = std::min(e.width, e.height) * 0.36;
    drawClockFace(p, e.width / 2.0, e.height / 2.0 + r * 0.08, r, e.param("variant") == "bonus");
}

void drawLoading(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    double cx = e.width / 2.0, cy = e.height / 2.0, r = std::min(e.width, e.height) * 0.36;
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * M_PI / 10;
        // Dots grow from 0.1 r to 0.208 r while opacity climbs from 0.35 to 0.935, so the ring has
        // a faint tail and a strong head. The outermost point is 1.208 * 0.36 = 0.43 of the
        // smaller side from the centre, still inside.
        double size = r * (0.1 + 0.012 * i);
        p.circle(cx + std::cos(a) * r, cy + std::sin(a) * r, size);
        Rgb c = hex(0x3f9ef2).lighter(0.6 - i * 0.06);
        p.setColour(c, 0.35 + i * 0.065);
        cairo_fill(cr);
    }
}

void drawSpark(cairo_t* cr, const ManifestEntry& e) {
    double cx = e.width / 2.0, cy = e.height / 2.0, r = std::min(e.width, e.height) / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    // Cairo pads gradients by default, so the last stop also applies beyond r and painting the
    // whole surface leaves the corners transparent.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

} // namespace

// Parameter names here must match those the draw functions read. The ones passed with false are
// read with a fallback value there, so another of that sort needs a default in its draw function.
void addInterfaceRecipes(RecipeBook& book) {
    book.add({"panel", AssetKind::Image, {choice("style", {"pause", "menu", "continue"})}, drawPanel});
    book.add({"button",
              AssetKind::Image,
              {choice("tone", {"normal", "pressed"}), choice("colour", kColours, false)},
              drawButton});
    book.add({"round_button",
              AssetKind::Image,
              {choice("symbol", {"pause", "close", "left", "right", "jump", "double", "ok"}),
               choice("colour", kColours, false), integer("pressed", 0, 1, false)},
              drawRoundButton});
    book.add({"gift", AssetKind::Image, {integer("band", 0, 1, false)}, drawGift});
    book.add({"caption", AssetKind::Image, {text("text")}, drawCaption});
    book.add({"coin", AssetKind::Image, {}, drawCoinRecipe});
    book.add({"hud_box",
              AssetKind::Image,
              {choice("colour", kColours, false), choice("icon", {"none", "clock", "star"}, false)},
              drawHudBox});
    book.add({"score_frame", AssetKind::Image, {}, drawScoreFrame});
    book.add({"clock", AssetKind::Image, {choice("variant", {"plain", "bonus"})}, drawClockRecipe});
    book.add({"loading", AssetKind::Image, {}, drawLoading});
    book.add({"spark", AssetKind::Image, {}, drawSpark});
}

} // namespace assetgen
