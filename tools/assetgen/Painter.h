#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
    [[nodiscard]] Rgb darker(double f = 0.6) const { return {r * f, g * f, b * f}; }
    [[nodiscard]] Rgb lighter(double f = 0.45) const {
        return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f};
    }
};

/// Hex colour 0xRRGGBB.
Rgb hex(unsigned value);

/// The house style in one place: flat fills with a soft top light, one dark outline colour,
/// round joins. Every recipe draws through these helpers so the whole pack looks alike.
class Painter {
public:
    explicit Painter(cairo_t* cr) : cr_(cr) {}

    [[nodiscard]] cairo_t* cr() const { return cr_; }

    static constexpr double kOutline = 3.0; // pixels, at the pack's native scale

    void roundRect(double x, double y, double w, double h, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }

    /// Fills the current path with a vertical light-to-base gradient over [y0, y1] and outlines it.
    void fillShaded(Rgb base, double y0, double y1, double outline = kOutline);
    void fillFlat(Rgb colour, double alpha = 1.0);
    void fillOutlined(Rgb colour, double outline = kOutline);
    void stroke(Rgb colour, double width);
    void setColour(Rgb colour, double alpha = 1.0);

    /// Glossy highlight: a pale ellipse at the top left of a shape.
    void gloss(double cx, double cy, double rx, double ry, double alpha = 0.45);
    void eye(double cx, double cy, double r, double lookX = 0.3, double lookY = 0.0);
    void closedEye(double cx, double cy, double r);
    void smile(double cx, double cy, double r, double open = 0.0);
    void star(double cx, double cy, double outer, double inner, int points, double rotation = 0);
    /// Centred text in the pack's rounded face, with an outline; only for captions, never on buttons.
    void text(const std::string& s, double cx, double cy, double size, Rgb fill, Rgb outline);

    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }

    static Rgb ink();

private:
    cairo_t* cr_;
};

} // namespace assetgen
