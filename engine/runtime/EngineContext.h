#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class EventTarget;
class Scheduler;
class TextureCache;

/// What the layers below the Director read of the engine: the services every scene runs on, the
/// screen its nodes are laid out for and a walk of the running scene. One per process, never
/// destroyed, so that nodes released during static destruction still reach their managers.
///
/// The services are made with the context, so a node made before the Director has them too. The
/// Director fills in the rest: the screen when it starts and on every change of it (a resize, a
/// reset), the walk of its running scene once. Main thread only.
class EngineContext {
public:
    /// The size the games are laid out for until the Director is told otherwise.
    static constexpr float kDesignWidth = 720.0f;   // points
    static constexpr float kDesignHeight = 1280.0f; // points

    /// Puts every node of the running scene into nodes, in place of what it held, in draw order: at
    /// each node its children below z-order 0, the node, then the rest. False, leaving nodes empty,
    /// when no scene runs.
    using SceneWalk = std::function<bool(std::vector<EventTarget*>& nodes)>;

    static EngineContext& get();

    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    Scheduler* getScheduler() const { return scheduler.get(); }
    ActionManager* getActionManager() const { return actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher.get(); }
    TextureCache* getTextureCache() const { return textureCache.get(); }

    Size getDesignSize() const { return designSize; }
    /// The part of the design the screen shows, in points; a full-screen node takes this size.
    Size getVisibleSize() const { return visibleSize; }
    Vec2 getVisibleOrigin() const { return visibleOrigin; }
    /// For the Director, whenever its screen changes.
    void setScreen(const Size& design, const Size& visible, const Vec2& origin);

    /// The running scene's nodes in draw order, by the Director's walk (see SceneWalk).
    bool listRunningScene(std::vector<EventTarget*>& nodes) const {
        if (!sceneWalk) {
            nodes.clear();
            return false;
        }
        return sceneWalk(nodes);
    }
    /// For the Director, which runs the scenes.
    void setSceneWalk(SceneWalk walk) { sceneWalk = std::move(walk); }

private:
    EngineContext();
    ~EngineContext();

    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<ActionManager> actionManager;
    std::unique_ptr<EventDispatcher> eventDispatcher;
    std::unique_ptr<TextureCache> textureCache;
    Size designSize{kDesignWidth, kDesignHeight};
    Size visibleSize{kDesignWidth, kDesignHeight};
    Vec2 visibleOrigin;
    SceneWalk sceneWalk;
};

} // namespace engine
