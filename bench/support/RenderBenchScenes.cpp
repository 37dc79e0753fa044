#include "bench/support/RenderBenchScenes.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

engine::RefPtr<engine::Texture> discTexture(int index, int side) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int dx = x - side / 2;
            int dy = y - side / 2;
            bool inside = dx * dx + dy * dy < side * side / 4;
            pixels.insert(pixels.end(), {uint8_t(index * 25), uint8_t(x * 255 / side),
                                         uint8_t(y * 255 / side), uint8_t(inside ? 255 : 0)});
        }
    }
    return engine::Texture::create("disc" + std::to_string(index), side, side, std::move(pixels));
}

int texturesAndLabels(const engine::DrawList& list) {
    std::set<const void*> textures;
    for (const engine::DrawQuad& quad : list.getQuads()) {
        textures.insert(quad.texture);
    }
    return static_cast<int>(textures.size() + list.getTexts().size());
}
