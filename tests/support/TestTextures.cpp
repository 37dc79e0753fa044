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
