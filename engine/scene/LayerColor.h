#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with one RGBA colour (the colour is the node's colour, alpha its opacity).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    /// Default size: the visible size. May be called again on a live layer to change colour and size.
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(DrawList& list, const AffineTransform& worldTransform, uint8_t displayedOpacity,
              const Color3B& displayedColor) override;
    const char* getTypeName() const override { return "LayerColor"; }

protected:
    LayerColor() = default;
};

} // namespace engine
