/*
 * Composes PNG pictures with cairo: a backdrop fills the canvas and a figure is painted over it.
 * The games are handled in catalogue order, and each picture goes through the same load, paint and
 * save path, whatever its size. Errors travel up as strings, empty meaning success. The first
 * failure ends the run, and pictures saved before it stay on disk.
 */
#include "tools/assetgen/WebArt.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace assetgen {
namespace {

// In a picture 480 high the figure is 216 high and stands at 432, so its top is at 216.
constexpr double kFigureShare = 0.45; // of the picture's height
constexpr double kFigureBottom = 0.9; // where the figure stands, share of the height from the top

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface loadPng(const std::string& path, std::string& error) {
    Surface surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    // cairo hands back a surface object even when reading fails, so the status has to be tested,
    // not the pointer. Returning null lets callers test the pointer instead.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot read " + path;
        return Surface(nullptr, cairo_surface_destroy);
    }
    return surface;
}

/// Paints image scaled to cover the box (x, y, w, h), centred, the overflow cut.
void paintCover(cairo_t* cr, cairo_surface_t* image, double x, double y, double w, double h) {
    const double iw = cairo_image_surface_get_width(image);
    const double ih = cairo_image_surface_get_height(image);
    // The larger ratio leaves no gap: a 100 x 100 image in a 270 x 480 box gets max(2.7, 4.8) =
    // 4.8 and becomes 480 x 480.
    const double scale = std::max(w / iw, h / ih);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The offset is in box units, so it comes before the scaling. In that example x moves by (270
    // - 480) / 2 = -105, and the clip cuts 105 from each side.
    cairo_translate(cr, x + (w - iw * scale) / 2, y + (h - ih * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    // The filter belongs to the pattern that cairo_set_source_surface has just made, so it is set
    // anew after each such call.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

/// Paints image scaled to height h, its bottom centre at (cx, bottom).
void paintStanding(cairo_t* cr, cairo_surface_t* image, double cx, double bottom, double h) {
    const double iw = cairo_image_surface_get_width(image);
    const double ih = cairo_image_surface_get_height(image);
    const double scale = h / ih;
    cairo_save(cr);
    cairo_translate(cr, cx - iw * scale / 2, bottom - h);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

/// The game's backdrop covering a width x height picture, its figure standing in front.
std::string drawGame(const std::string& assetsDir, const std::string& backdrop, const std::string& figure,
                     int width, int height, const std::string& file) {
    std::string error;
    Surface back = loadPng(assetsDir + "/" + backdrop, error);
    // The figure is loaded only after the backdrop, so testing front alone covers both and error
    // names the file that failed.
    Surface front = back ? loadPng(assetsDir + "/" + figure, error) : Surface(nullptr, cairo_surface_destroy);
    if (!front) {
        return error;
    }
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(out.get());
    paintCover(cr, back.get(), 0, 0, width, height);
    paintStanding(cr, front.get(), width / 2.0, height * kFigureBottom, height * kFigureShare);
    // The context holds its own reference to the surface; once it is gone, out's deleter drops the
    // last one.
    cairo_destroy(cr);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    if (cairo_surface_write_to_png(out.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
        return "cannot write " + file;
    }
    return {};
}

} // namespace

std::string WebArt::write(const Catalogue& catalogue, const std::string& assetsDir,
                          const std::string& outDir) {
    for (const Catalogue::Game& game : catalogue.games) {
        std::string error = drawGame(assetsDir, game.backdrop, game.figure, kPictureWidth, kPictureHeight,
                                     outDir + "/pictures/" + game.code + ".png");
        // Icons are drawn afresh from the sources at each size, since a square crops the backdrop
        // differently from the tall picture.
        if (error.empty() && game.number == catalogue.startGame) {
            for (int size : kIconSizes) {
                error = drawGame(assetsDir, game.backdrop, game.figure, size, size,
                                 outDir + "/icons/icon-" + std::to_string(size) + ".png");
                if (!error.empty()) {
                    break;
                }
            }
        }
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

} // namespace assetgen
