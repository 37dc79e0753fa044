/*
 * Gives a plain node the visible size and a middle anchor, reading that size once, when init runs.
 */
#include "engine/scene/Layer.h"

#include "engine/runtime/EngineContext.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleasedIf(layer, layer->init());
}

bool Layer::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(EngineContext::get().getVisibleSize());
    return true;
}

} // namespace engine
