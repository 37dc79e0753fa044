/*
 * Keeps a test's asset files in a folder of its own that lives as long as the object. The write
 * methods return the asset path they were given, not the full one, so it can be passed to engine
 * code once useAsAssetRoot has been called.
 */
#include "tests/support/TempAssetDir.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/runtime/FileUtils.h"

namespace fs = std::filesystem;

TempAssetDir::TempAssetDir() {
    // mkdtemp replaces the six X in place with a unique ending, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "engine-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    root = pattern;
}

TempAssetDir::~TempAssetDir() {
    std::error_code error;
    // The error_code overload does not throw on a file system error; an exception leaving a
    // destructor would end the program.
    fs::remove_all(root, error);
}

std::string TempAssetDir::write(const std::string& assetPath, const std::string& content) const {
    // assetPath must be relative: joining an absolute path with / would discard root.
    fs::path full = fs::path(root) / assetPath;
    fs::create_directories(full.parent_path());
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(full, std::ios::binary) << content;
    return assetPath;
}

std::string TempAssetDir::writePng(const std::string& assetPath, int width, int height,
                                   const engine::Color4B& color) const {
    fs::path full = fs::path(root) / assetPath;
    fs::create_directories(full.parent_path());
    // Four bytes a pixel: 2 x 3 pixels take 24. Widening before the product keeps it out of int
    // arithmetic.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The zero row stride means tightly packed rows, as pixels is laid out. libpng returns zero on
    // failure.
    if (!png_image_write_to_file(&image, full.c_str(), 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error("cannot write " + full.string());
    }
    return assetPath;
}

void TempAssetDir::useAsAssetRoot() const {
    engine::FileUtils::getInstance()->setAssetRoot(root);
}
