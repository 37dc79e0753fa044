/*
 * Prepares a process for fuzzing: a temporary asset folder with a generated atlas, a silent log, a
 * null audio engine and a fixed random seed. setUp has to come before folder and writeFile, which
 * use the scratch path it stores. File and folder failures in setup and writing abort, so they
 * can't pass as a result of the input.
 */
#include "fuzz/FuzzEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <png.h>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/runtime/FileUtils.h"

namespace {

// Doubles as the mark that setUp has run: empty means not yet.
std::string scratch;

void removeScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

void writeAtlas(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::abort();
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    const int side = FuzzEnvironment::kAtlasSide;
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One opaque white row, 64 * 4 = 256 bytes, written for each of the 64 lines.
    std::vector<png_byte> row(static_cast<size_t>(side) * 4, 0xff);
    for (int y = 0; y < side; ++y) {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

} // namespace

void FuzzEnvironment::setUp() {
    if (!scratch.empty()) {
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "minigames-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    scratch = pattern;
    std::atexit(removeScratch);
    writeAtlas(scratch + "/atlas.png");

    engine::setDebugLogEnabled(false);
    engine::setLogSink([](const std::string&) {});
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight);
    engine::FileUtils::getInstance()->setAssetRoot(scratch);
    engine::Audio::set(std::make_unique<engine::NullAudioEngine>());
    // A fixed seed gives the drand48 family the same sequence in each process, which helps a
    // failing input to repeat.
    srand48(1);
}

const std::string& FuzzEnvironment::folder() {
    return scratch;
}

void FuzzEnvironment::writeFile(const std::string& name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen((scratch + "/" + name).c_str(), "wb");
    if (!file) {
        std::abort();
    }
    // Empty input skips the write but still leaves an empty file, replacing the previous contents.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::fclose(file);
}
