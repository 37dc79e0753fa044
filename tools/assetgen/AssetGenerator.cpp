/*
 * Turns the manifest's entries into files under the output directory. run() spreads the entries
 * over worker threads, each of which calls produce(), and that picks the way to draw, synthesise
 * or copy by the entry's kind. Pictures go through render(), which atlases and the contact sheet
 * use as well. Errors travel as strings, where an empty one means success. The workers share the
 * manifest and the generator without a lock, so this code only reads them.
 */
#include "tools/assetgen/AssetGenerator.h"

#include "tools/assetgen/FramePacker.h"
#include "tools/assetgen/LevelFile.h"
#include "tools/assetgen/PlistWriter.h"
#include "tools/assetgen/RecipeBook.h"
#include "tools/assetgen/SoundSynth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// A directory that cannot be made is not reported by itself: the stream then fails to open, and
// the result is false.
bool writeFile(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// False only when the file cannot be opened; an empty file gives true and an empty string.
bool readFile(const fs::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

// Swaps the extension for the licence suffix, so "fonts/a.ttf" gives "fonts/a-LICENSE.txt" beside
// the font.
std::string licencePathFor(const std::string& fontPath) {
    return fontPath.substr(0, fontPath.rfind('.')) + "-LICENSE.txt";
}

} // namespace

// The manifest is kept by reference and must outlive the generator, while the two directories are
// kept as own strings.
AssetGenerator::AssetGenerator(const Manifest& manifest, std::string resourcesDir, std::string outDir)
    : manifest_(manifest), resourcesDir_(std::move(resourcesDir)), outDir_(std::move(outDir)) {}

// The caller owns the returned surface and must destroy it. The workers of run() call this at the
// same time, so a recipe's draw function must not change shared state without guarding it.
cairo_surface_t* AssetGenerator::render(const ManifestEntry& entry, std::string& error) const {
    const Recipe* recipe = RecipeBook::instance().find(entry.recipe);
    if (!recipe || !recipe->draw) {
        error = "\"" + entry.path + "\": recipe '" + entry.recipe + "' does not draw an image";
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
    cairo_t* cr = cairo_create(surface);
    recipe->draw(cr, entry);
    // A cairo context keeps its first error and ignores later drawing, so this one check covers
    // the surface's creation and the whole recipe.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "\"" + entry.path + "\": drawing failed: " + cairo_status_to_string(status);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    return surface;
}

// Writes two files, the sheet's PNG and the plist that tells where each frame lies in it. Both use
// the same placements, so they have to be made together.
std::string AssetGenerator::writeAtlas(const ManifestEntry& atlas) const {
    std::string error;
    auto placed = packFrames(atlas, manifest_.framesOf(atlas.path), error);
    if (placed.empty()) {
        return "\"" + atlas.path + "\": " + error;
    }
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, atlas.width, atlas.height);
    cairo_t* cr = cairo_create(sheet);
    for (const auto& f : placed) {
        cairo_surface_t* frame = render(*f.frame, error);
        if (!frame) {
            cairo_destroy(cr);
            cairo_surface_destroy(sheet);
            return error;
        }
        // The offset puts the frame's top left corner at its packed position; painting then covers
        // only the frame's own area, as a surface is transparent outside its bounds.
        cairo_set_source_surface(cr, frame, f.x, f.y);
        cairo_paint(cr);
        cairo_surface_destroy(frame);
    }
    cairo_destroy(cr);
    fs::path out = fs::path(outDir_) / atlas.path;
    fs::create_directories(out.parent_path());
    cairo_status_t status = cairo_surface_write_to_png(sheet, out.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        return "\"" + atlas.path + "\": cannot write: " + cairo_status_to_string(status);
    }
    // The atlas's "sheet" parameter has to name a manifest entry, whose path is where the plist
    // goes.
    const ManifestEntry* plist = manifest_.find(atlas.param("sheet"));
    if (!writeFile(fs::path(outDir_) / plist->path, PlistWriter::frameSheet(atlas.path, placed))) {
        return "\"" + plist->path + "\": cannot write";
    }
    return {};
}

std::string AssetGenerator::produce(const ManifestEntry& entry) const {
    fs::path out = fs::path(outDir_) / entry.path;
    auto failed = [&](const std::string& why) {
        return "\"" + entry.path + "\": " + why;
    };
    switch (entry.kind) {
    case AssetKind::Image: {
        std::string error;
        cairo_surface_t* surface = render(entry, error);
        if (!surface) {
            return error;
        }
        fs::create_directories(out.parent_path());
        cairo_status_t status = cairo_surface_write_to_png(surface, out.c_str());
        cairo_surface_destroy(surface);
        return status == CAIRO_STATUS_SUCCESS
                   ? ""
                   : failed(std::string("cannot write: ") + cairo_status_to_string(status));
    }
    case AssetKind::Frame:
    case AssetKind::FrameSheet:
        // The atlas job draws its frames itself, so no entry has to wait for another and the
        // workers may take them in whatever order.
        return {}; // written with their atlas
    case AssetKind::Atlas:
        return writeAtlas(entry);
    case AssetKind::Particles:
        return writeFile(out, PlistWriter::particles(entry)) ? "" : failed("cannot write");
    case AssetKind::Sound: {
        // Every recipe but "tune" is taken as a clip, and the file's extension alone chooses the
        // encoding: ".mp3" gives MP3, all others WAV.
        auto pcm = entry.recipe == "tune" ? SoundSynth::tune(entry.param("style"))
                                          : SoundSynth::clip(entry.param("clip"));
        auto bytes = out.extension() == ".mp3" ? SoundSynth::encodeMp3(pcm) : SoundSynth::encodeWav(pcm);
        if (bytes.empty()) {
            return failed("MP3 encoding failed");
        }
        return writeFile(out, std::string(bytes.begin(), bytes.end())) ? "" : failed("cannot write");
    }
    case AssetKind::Font: {
        std::string font, licence;
        // Both files are read before either is written, so a missing licence leaves no font
        // without one in the output. These paths are used as given, whereas level sources are
        // looked up under resourcesDir_.
        if (!readFile(entry.param("from"), font)) {
            return failed("font file " + entry.param("from") + " is missing (run tools/install-deps.sh)");
        }
        if (!readFile(entry.param("licence"), licence)) {
            return failed("licence file " + entry.param("licence") + " is missing");
        }
        if (!writeFile(out, font) || !writeFile(fs::path(outDir_) / licencePathFor(entry.path), licence)) {
            return failed("cannot write");
        }
        return {};
    }
    case AssetKind::Levels: {
        std::string json;
        fs::path source = fs::path(resourcesDir_) / entry.param("from");
        if (!readFile(source, json)) {
            return failed("level source " + source.string() + " is missing");
        }
        // The check comes before the write, so rejected levels never reach the output; accepted
        // ones are copied byte for byte.
        if (auto bad = LevelFile::check(json, entry.param("game")); !bad.empty()) {
            return failed(bad);
        }
        return writeFile(out, json) ? "" : failed("cannot write");
    }
    }
    return failed("unknown kind");
}

std::string AssetGenerator::run() const {
    const auto& entries = manifest_.entries();
    // One slot per entry, at its manifest index. No two workers write the same slot, so no lock is
    // needed, and the first error by manifest order can be found whichever job failed first.
    std::vector<std::string> errors(entries.size());
    // Large pictures first, so the slowest jobs do not start last.
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        auto cost = [&](const ManifestEntry& e) {
            // A sound counts as much as a picture of 1000 x 1000 pixels: a 2048 x 2048 atlas
            // (4,194,304) starts before it, a 512 x 512 image (262,144) after it. Ties keep their
            // manifest order.
            return e.kind == AssetKind::Sound ? 1'000'000L : static_cast<long>(e.width) * e.height;
        };
        return cost(entries[a]) > cost(entries[b]);
    });
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker. A worker stops at the first
        // index past the end; a failed entry stops nobody.
        for (size_t k = next++; k < order.size(); k = next++) {
            errors[order[k]] = produce(entries[order[k]]);
        }
    };
    // hardware_concurrency() may return 0 when the number is unknown, hence the minimum of one; 16
    // is the upper limit.
    unsigned count = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i) {
        threads.emplace_back(worker);
    }
    // All workers must have finished before the error slots are read.
    for (auto& t : threads) {
        t.join();
    }
    for (const auto& e : errors) {
        if (!e.empty()) {
            return e;
        }
    }
    return {};
}

// Draws every picture afresh from its recipe, so it does not depend on files from run(). The first
// recipe that fails ends it with no sheet written.
std::string AssetGenerator::writeContactSheet(const std::string& file) const {
    constexpr int kCell = 180; // pixels per thumbnail cell
    constexpr int kLabel = 34; // pixels of caption under each thumbnail
    constexpr int kColumns = 12;
    std::vector<const ManifestEntry*> images;
    for (const auto& e : manifest_.entries()) {
        if (e.kind == AssetKind::Image || e.kind == AssetKind::Frame) {
            images.push_back(&e);
        }
    }
    // Rounds up to whole rows: 25 images give (25 + 11) / 12 = 3 rows, and 3 * 214 = 642 pixels of
    // height.
    int rows = static_cast<int>((images.size() + kColumns - 1) / kColumns);
    int width = kColumns * kCell, height = rows * (kCell + kLabel);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    for (size_t i = 0; i < images.size(); ++i) {
        const ManifestEntry& e = *images[i];
        double x0 = static_cast<double>(i % kColumns) * kCell;
        const size_t row = i / kColumns;
        double y0 = static_cast<double>(row) * (kCell + kLabel);
        // A checkerboard shows what is transparent.
        for (int cy = 0; cy < kCell - 8; cy += 12) {
            // The 15 squares of 12 pixels span 180, from x0 + 4 to x0 + 184, exactly where the
            // next column's board begins.
            for (int cx = 0; cx < kCell - 8; cx += 12) {
                bool dark = ((cx + cy) / 12) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.8 : 0.9, dark ? 0.8 : 0.9, dark ? 0.82 : 0.92);
                cairo_rectangle(cr, x0 + 4 + cx, y0 + 4 + cy, 12, 12);
                cairo_fill(cr);
            }
        }
        std::string error;
        cairo_surface_t* img = render(e, error);
        if (!img) {
            cairo_destroy(cr);
            cairo_surface_destroy(sheet);
            return error;
        }
        // Fits the picture into 172 x 172 pixels and never enlarges it. A 344 x 172 image gets the
        // scale 0.5, becomes 172 x 86 and is moved down by 43 to sit in the middle.
        double scale = std::min({1.0, (kCell - 8.0) / e.width, (kCell - 8.0) / e.height});
        cairo_save(cr);
        cairo_translate(cr, x0 + 4 + (kCell - 8 - e.width * scale) / 2,
                        y0 + 4 + (kCell - 8 - e.height * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        // Undoes the shift and scale, which would otherwise distort the caption and add up from
        // cell to cell.
        cairo_restore(cr);
        cairo_surface_destroy(img);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        std::string size = std::to_string(e.width) + "x" + std::to_string(e.height);
        // The two baselines, 12 and 26 pixels below the cell, keep path and size within the 34
        // pixels of the caption strip.
        cairo_move_to(cr, x0 + 4, y0 + kCell + 12);
        cairo_show_text(cr, e.path.c_str());
        cairo_move_to(cr, x0 + 4, y0 + kCell + 26);
        cairo_show_text(cr, size.c_str());
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
    return status == CAIRO_STATUS_SUCCESS ? "" : file + ": cannot write the contact sheet";
}

} // namespace assetgen
