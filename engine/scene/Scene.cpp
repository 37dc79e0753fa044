/*
 * Builds a scene and sizes it once, in init, from the visible size the engine context reports
 * then.
 */
#include "engine/scene/Scene.h"

#include "engine/runtime/EngineContext.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleasedIf(scene, scene->init());
}

bool Scene::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(EngineContext::get().getVisibleSize());
    return true;
}

} // namespace engine
