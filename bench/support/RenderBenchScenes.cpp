/*
 * Builds the textures and the scene that the rendering benchmarks draw, and counts what a draw
 * list shows. The scene's variety comes from the sprite index and from lrand48, so the same seed
 * and arguments give the same set of draws.
 */
#include "bench/support/RenderBenchScenes.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kTextures = 10;
constexpr int kLabels = 5;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

engine::RefPtr<engine::Texture> discTexture(int index, int side) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int dx = x - side / 2;
            int dy = y - side / 2;
            // Compares squared distances, so no square root is needed. With side 128 the limit is
            // 4096: pixel (64, 0) is exactly 4096 from the centre and stays transparent, while
            // (64, 1) gives 3969 and is opaque.
            bool inside = dx * dx + dy * dy < side * side / 4;
            // The first byte tells the textures apart and holds up to index 10 (250); 11 would
            // wrap to 19.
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
    // Textures are counted once however many quads use them, but each text counts, even when two
    // read the same.
    return static_cast<int>(textures.size() + list.getTexts().size());
}

SyntheticScene syntheticScene(int sprites, int textureSide, const engine::Size& area) {
    SyntheticScene made;
    for (int i = 0; i < kTextures; ++i) {
        made.textures.push_back(discTexture(i, textureSide));
    }
    made.scene = engine::Scene::create();
    for (int i = 0; i < sprites; ++i) {
        // Integer division cuts the sprites into consecutive runs: of 200, sprites 0 to 19 get
        // texture 0 and sprite 199 gets 1990 / 200 = 9.
        engine::Sprite* sprite = engine::Sprite::createWithTexture(
            made.textures[static_cast<size_t>(i * kTextures / sprites)].get());
        // The area must be at least 1 in both directions, or the remainder divides by zero.
        sprite->setPosition(static_cast<float>(lrand48() % static_cast<long>(area.width)),
                            static_cast<float>(lrand48() % static_cast<long>(area.height)));
        sprite->setScale(0.5f + static_cast<float>(lrand48() % 100) / 100.0f);
        if (i % 5 == 0) {
            // This takes an extra number from lrand48, so changing which sprites turn also moves
            // the sprites after them.
            sprite->setRotation(static_cast<float>(lrand48() % 360));
        }
        if (i % 7 == 0) {
            sprite->setOpacity(160);
            sprite->setColor(engine::Color3B{255, 200, 200});
        }
        made.scene->addChild(sprite);
    }
    for (int i = 0; i < kLabels; ++i) {
        engine::Label* label = engine::Label::createWithTTF("Score " + std::to_string(i * 100), kFont, 48);
        label->setPosition(area.width / 2, 200.0f + 200.0f * static_cast<float>(i));
        made.scene->addChild(label, 10);
    }
    return made;
}
