/*
 * Decodes a PNG with libpng's simplified API in two steps, header then pixels, with the size check
 * between them. The width and height are written only on success.
 */
#include "engine/runtime/PngDecoder.h"

#include <png.h>

namespace engine {

bool decodePng(const void* bytes, size_t size, int maxSide, int& width, int& height,
               std::vector<uint8_t>& pixels, std::string& error) {
    pixels.clear();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // An empty message means the size is accepted.
    error = imageSizeRefusal(image.width, image.height, maxSide);
    if (!error.empty()) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    // A stride of 0 packs the rows without padding, matching the buffer size from PNG_IMAGE_SIZE.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        pixels.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

} // namespace engine
