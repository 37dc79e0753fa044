#include "engine/backend/sdl/PngWriter.h"

#include <png.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kLogWrite = 9720;

} // namespace

bool PngWriter::writeRgb(const std::string& path, int width, int height, const uint8_t* pixels,
                         int rowBytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, rowBytes, nullptr)) {
        logLine("sdl", kLogWrite, "cannot write the PNG " + path + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace engine
