#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

/// A generated image as straight RGB with alpha, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::array<double, 4>> pixels; // r, g, b 0..255 and alpha 0..1
};

std::optional<Image> load(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);
    Image image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            const uint32_t argb = row[x];
            const double alpha = hasAlpha ? ((argb >> 24) & 0xff) / 255.0 : 1.0;
            auto channel = [&](int shift) {
                return alpha > 0 ? std::min(255.0, ((argb >> shift) & 0xff) / alpha) : 0.0;
            };
            image.pixels.push_back({channel(16), channel(8), channel(0), alpha});
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

double toLinear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

/// CIE L*a*b* of an sRGB colour as seen through vision (a matrix on linear RGB).
std::array<double, 3> lab(const std::array<double, 4>& rgb, const Matrix& vision) {
    const double linear[3] = {toLinear(rgb[0]), toLinear(rgb[1]), toLinear(rgb[2])};
    double seen[3];
    for (int i = 0; i < 3; ++i) {
        seen[i] = std::clamp(vision[i][0] * linear[0] + vision[i][1] * linear[1] + vision[i][2] * linear[2],
                             0.0, 1.0);
    }
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    auto f = [](double t) {
        return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Full dichromacy on linear RGB (Machado, Oliveira and Fernandes 2009, severity 1).
constexpr Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};

constexpr double kColourEdge = 5.0;       // CIELAB distance in normal vision that counts as a colour change
constexpr double kDistinguishable = 20.0; // CIELAB distance a player tells apart at a glance

/// Two images of one drawing in two colours: the mean distance, seen through vision, over the pixels
/// where the colours differ in normal vision.
double meanDifference(const Image& a, const Image& b, const Matrix& vision) {
    double sum = 0;
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i][3] < 0.9 || b.pixels[i][3] < 0.9 ||
            distance(lab(a.pixels[i], kNormal), lab(b.pixels[i], kNormal)) < kColourEdge) {
            continue;
        }
        sum += distance(lab(a.pixels[i], vision), lab(b.pixels[i], vision));
        ++count;
    }
    return count ? sum / count : 0;
}

TEST(ColourVisionTest, TheDragonColoursStayApartForRedGreenColourBlindPlayers) {
    struct Vision {
        const char* name;
        const Matrix& matrix;
    };
    const Vision visions[] = {
        {"normal", kNormal}, {"deuteranopia", kDeuteranopia}, {"protanopia", kProtanopia}};
    const char colours[] = {'b', 'g', 'o', 'p'};
    // The dragons of both games and the paint that shows H2's next colour.
    for (const std::string picture : {"h2/%c0.png", "h2/%c3.png", "h3/%c0.png", "h2/%c.png"}) {
        std::vector<Image> images;
        for (char colour : colours) {
            std::string path = picture;
            path.replace(path.find("%c"), 2, std::string(1, colour));
            std::optional<Image> image = load(std::string(ASSET_DIR) + "/" + path);
            ASSERT_TRUE(image) << path;
            images.push_back(std::move(*image));
        }
        for (size_t i = 0; i < images.size(); ++i) {
            for (size_t j = i + 1; j < images.size(); ++j) {
                ASSERT_EQ(images[i].pixels.size(), images[j].pixels.size());
                for (const Vision& vision : visions) {
                    EXPECT_GE(meanDifference(images[i], images[j], vision.matrix), kDistinguishable)
                        << picture << ": " << colours[i] << " and " << colours[j] << " under " << vision.name;
                }
            }
        }
    }
}

} // namespace
