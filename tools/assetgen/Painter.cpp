/*
 * Wraps a cairo context in drawing helpers that share one current path. Shape calls such as
 * roundRect, ellipse and star add to that path, and a fill or stroke call then paints and clears
 * it, so shapes added before one fill are painted together. The composite helpers (eye, smile,
 * gloss, text) do both steps themselves and expect no unfinished path. Painting leaves the source
 * colour and line settings changed on the context; only text restores them.
 */
#include "tools/assetgen/Painter.h"

#include <cmath>

namespace assetgen {

// Each byte is scaled to the 0 to 1 range cairo expects: for 0x2b1d2e, red is 0x2b = 43, and 43 /
// 255 is about 0.17.
Rgb hex(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

Rgb Painter::ink() {
    return hex(0x2b1d2e);
}

void Painter::roundRect(double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so a 16 x 4 box asked for radius 8 gets 2 and
    // the corner arcs do not cross.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Painter::ellipse(double cx, double cy, double rx, double ry) {
    // A unit circle is stretched to the wanted radii. The path survives cairo_restore while the
    // scale does not, so a later stroke has even width all round. Both radii must be non-zero, as
    // cairo puts the context into an error state on a zero scale.
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
}

void Painter::setColour(Rgb c, double alpha) {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
}

void Painter::fillShaded(Rgb base, double y0, double y1, double outline) {
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb top = base.lighter(0.35);
    Rgb bottom = base.darker(0.85);
    cairo_pattern_add_color_stop_rgb(grad, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(grad, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(grad, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr_, grad);
    if (outline > 0) {
        // Preserving keeps the path for the outline, which is painted second so that its inner
        // half lies over the fill. An outline of 0 takes the other branch and leaves no edge line.
        cairo_fill_preserve(cr_);
        stroke(ink(), outline);
    } else {
        cairo_fill(cr_);
    }
    cairo_pattern_destroy(grad);
}

void Painter::fillFlat(Rgb colour, double alpha) {
    setColour(colour, alpha);
    cairo_fill(cr_);
}

void Painter::fillOutlined(Rgb colour, double outline) {
    setColour(colour);
    cairo_fill_preserve(cr_);
    stroke(ink(), outline);
}

void Painter::stroke(Rgb colour, double width) {
    setColour(colour);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Painter::gloss(double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cx, cy, rx, ry);
    cairo_set_source_rgba(cr_, 1, 1, 1, alpha);
    cairo_fill(cr_);
}

void Painter::eye(double cx, double cy, double r, double lookX, double lookY) {
    circle(cx, cy, r);
    fillOutlined(hex(0xffffff), std::max(1.5, r * 0.22));
    // With a look of 1 the pupil shifts by 0.45 r and has radius 0.55 r, so it just touches the
    // rim. Looks beyond 1 push it outside.
    circle(cx + lookX * r * 0.45, cy + lookY * r * 0.45, r * 0.55);
    fillFlat(ink());
    circle(cx + lookX * r * 0.45 - r * 0.2, cy + lookY * r * 0.45 - r * 0.22, r * 0.2);
    fillFlat(hex(0xffffff));
}

void Painter::closedEye(double cx, double cy, double r) {
    cairo_new_path(cr_);
    // Cairo's y axis points down, so this arc from 27 to 153 degrees runs through the bottom and
    // makes a sagging lid. Raising the centre by 0.3 r keeps the curve near the eye's middle.
    cairo_arc(cr_, cx, cy - r * 0.3, r, M_PI * 0.15, M_PI * 0.85);
    stroke(ink(), std::max(2.0, r * 0.3));
}

void Painter::smile(double cx, double cy, double r, double open) {
    cairo_new_path(cr_);
    // Only the sign of `open` matters: a positive value draws a half disc with a tongue, anything
    // else a single curved line.
    if (open > 0) {
        cairo_arc(cr_, cx, cy, r, 0, M_PI);
        cairo_close_path(cr_);
        fillOutlined(hex(0x8a2a3a), std::max(1.5, r * 0.25));
        ellipse(cx, cy + r * 0.6, r * 0.5, r * 0.25);
        fillFlat(hex(0xff7d8e));
    } else {
        cairo_arc(cr_, cx, cy - r * 0.3, r, M_PI * 0.2, M_PI * 0.8);
        stroke(ink(), std::max(2.0, r * 0.28));
    }
}

void Painter::star(double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr_);
    // Outer and inner corners alternate, starting straight up: 5 points make 10 corners, 36
    // degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double rad = i % 2 == 0 ? outer : inner;
        double x = cx + std::cos(a) * rad;
        double y = cy + std::sin(a) * rad;
        if (i == 0) {
            cairo_move_to(cr_, x, y);
        } else {
            cairo_line_to(cr_, x, y);
        }
    }
    cairo_close_path(cr_);
}

void Painter::text(const std::string& s, double cx, double cy, double size, Rgb fill, Rgb outline) {
    cairo_save(cr_);
    cairo_select_font_face(cr_, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    cairo_new_path(cr_);
    // Centres the visible ink, not the advance box, by taking out the bearings. With cx 200, width
    // 100 and bearing 2 the pen starts at 148 and the ink spans 150 to 250.
    cairo_move_to(cr_, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr_, s.c_str());
    setColour(outline);
    cairo_set_line_width(cr_, size * 0.16);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr_);
    setColour(fill);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

} // namespace assetgen
