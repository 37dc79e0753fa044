/*
 * Encodes small test pictures straight into PNG or JPEG bytes held in a std::string, without
 * touching the disk. Both PNG makers build a tightly packed pixel array and hand it to encodePng
 * with the matching libpng format, while jpeg drives libjpeg's compressor itself and feeds it one
 * repeated row. No state outlives a call.
 */
#include "TestPictures.h"

#include <cstdio> // before jpeglib.h, which uses FILE
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

std::string encodePng(int width, int height, png_uint_32 format, const std::vector<unsigned char>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    // With no output buffer this pass only works out how many bytes are needed. A row stride of 0
    // means the rows follow each other without padding.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    // The second pass stores the number of bytes it wrote in size, so the string is cut to the
    // real file length.
    bytes.resize(size);
    return bytes;
}

} // namespace

namespace TestPictures {

std::string png(int width, int height, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<size_t>(width) * height * 4);
    for (long i = 0; i < static_cast<long>(width) * height; ++i) {
        pixels.insert(pixels.end(), {r, g, b, a});
    }
    return encodePng(width, height, PNG_FORMAT_RGBA, pixels);
}

std::string greyPng(int width, int height) {
    return encodePng(width, height, PNG_FORMAT_GRAY,
                     std::vector<unsigned char>(static_cast<size_t>(width) * height, 128));
}

std::string jpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it has to be set before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row;
    for (int x = 0; x < width; ++x) {
        row.insert(row.end(), {r, g, b});
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    // jpeg_mem_dest allocated this buffer with malloc, and it stays the caller's to release once
    // the bytes are copied.
    free(buffer);
    return bytes;
}

} // namespace TestPictures
