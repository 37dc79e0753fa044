/*
 * Builds small images in memory as RGBA bytes, row after row, and moves them into Texture::create,
 * so a renderer test needs no image file.
 */
#include "tests/support/TestTextures.h"

#include <cstdint>
#include <vector>

engine::RefPtr<engine::Texture> solidTexture(const std::string& name, int width, int height,
                                             engine::Color4B color) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    }
    return engine::Texture::create(name, width, height, std::move(pixels));
}

engine::RefPtr<engine::Texture> twoRowTexture(uint8_t bottomAlpha) {
    constexpr int kSide = 16;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Rows 0 to 7 are the top half, 8 to 15 the bottom.
            bool top = y < kSide / 2;
            // The casts are needed because a braced list refuses to narrow a computed int to
            // uint8_t.
            pixels.insert(pixels.end(), {uint8_t(top ? 255 : 0), uint8_t(top ? 0 : 255), 0,
                                         top ? uint8_t(255) : bottomAlpha});
        }
    }
    return engine::Texture::create("rows", kSide, kSide, std::move(pixels));
}
