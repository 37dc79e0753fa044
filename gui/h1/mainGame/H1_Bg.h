#pragma once

#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class ParallaxNode;
class Sprite;
} // namespace engine

/// The background of game H1: far clouds and boats on four parallax layers that drift slower than
/// the world they sit in. Each layer keeps its sprites in a list; a sprite that has left the screen
/// on the left comes back from the right.
class H1_Bg : public engine::Node {
public:
    static constexpr size_t kLayerCount = 4;
    using LayerList = std::vector<engine::RefPtr<engine::Sprite>>;

    static H1_Bg* create();
    bool init() override;

    /// Brings back, on each layer, a first sprite that has left the screen on the left.
    void move();
    /// Puts every layer back where a new background has it, so that one background serves every game.
    void rewind();
    /// Moves the list's first sprite to the back and to the right of the screen once its world x is
    /// below minus its width.
    void replaceBg(LayerList& list);

    const std::array<LayerList, kLayerCount>& getLayers() const { return layers; }

    /// Keeps the parallax node at the world's scroll before drawing (see the source).
    void visit(engine::DrawList& list, const engine::AffineTransform& parentTransform, bool parentDirty,
               uint8_t parentOpacity, const engine::Color3B& parentColor) override;

    const char* getTypeName() const override { return "H1_Bg"; }

protected:
    H1_Bg() = default;

private:
    engine::ParallaxNode* parallax = nullptr; // child
    std::array<LayerList, kLayerCount> layers;
};
