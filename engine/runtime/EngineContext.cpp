/*
 * Creates the process-wide services on the first call of get() and stores the screen values handed
 * to it.
 */
#include "engine/runtime/EngineContext.h"

#include "engine/runtime/ActionManager.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TextureCache.h"

namespace engine {

EngineContext& EngineContext::get() {
    static EngineContext* instance = new EngineContext();
    return *instance;
}

EngineContext::EngineContext()
    : scheduler(std::make_unique<Scheduler>()), actionManager(std::make_unique<ActionManager>()),
      eventDispatcher(std::make_unique<EventDispatcher>()), textureCache(std::make_unique<TextureCache>()) {}

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// complete types to delete them.
EngineContext::~EngineContext() = default;

void EngineContext::setScreen(const Size& design, const Size& visible, const Vec2& origin) {
    designSize = design;
    visibleSize = visible;
    visibleOrigin = origin;
}

} // namespace engine
