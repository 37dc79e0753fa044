/*
 * Fills a rectangle with one colour: every create and init path ends in the sized initWithColor,
 * which splits the RGBA value into node colour and opacity, and draw joins the displayed values
 * again into one quad.
 */
#include "engine/scene/LayerColor.h"

#include "engine/runtime/DrawList.h"
#include "engine/runtime/EngineContext.h"

namespace engine {

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    return autoreleasedIf(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    return autoreleasedIf(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return autoreleasedIf(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    // Alpha 0, so draw adds nothing until the opacity is raised.
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& fill) {
    Size screen = EngineContext::get().getVisibleSize();
    return initWithColor(fill, screen.width, screen.height);
}

bool LayerColor::initWithColor(const Color4B& fill, float width, float height) {
    // Layer's init is named explicitly: this class's own init leads back here, so a virtual call
    // would recurse without end.
    Layer::init();
    setColor(Color3B{fill.r, fill.g, fill.b});
    setOpacity(fill.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& toWorld, uint8_t displayedOpacity,
                      const Color3B& displayedColor) {
    const Size& size = getContentSize();
    if (displayedOpacity == 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    list.addQuad(nullptr, Color4B{displayedColor.r, displayedColor.g, displayedColor.b, displayedOpacity},
                 toWorld, Rect(Vec2::ZERO, size));
}

} // namespace engine
