/*
 * Both writers end in libpng's simplified API: writeRgbaAsRgb packs its pixels into a temporary
 * RGB buffer and passes that to writeRgb, which does the writing and the logging.
 */
#include "engine/backend/sdl/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <vector>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {

bool PngWriter::writeRgb(const std::string& path, int width, int height, const uint8_t* pixels,
                         int rowBytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // libpng counts the row stride in components, which equals bytes for 8-bit channels.
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, rowBytes, nullptr)) {
        warnLine("sdl", kLogPngWrite, "cannot write the PNG " + path + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

bool PngWriter::writeRgbaAsRgb(const std::string& path, int width, int height, const uint8_t* rgba) {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> rgb(pixels * 3);
    for (size_t pixel = 0; pixel < pixels; ++pixel) {
        // Pixel 2 is read from byte 8 and written at byte 6; its alpha at byte 11 is skipped.
        std::copy_n(rgba + pixel * 4, 3, rgb.begin() + static_cast<std::ptrdiff_t>(pixel * 3));
    }
    return writeRgb(path, width, height, rgb.data(), width * 3);
}

} // namespace engine
