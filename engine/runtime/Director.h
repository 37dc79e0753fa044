#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/DrawList.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class MainThreadQueue;
class Scene;
class Scheduler;
class TextureCache;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// The frame loop, the running scene and the screen. A process-wide singleton, never destroyed.
class Director {
public:
    static constexpr float kDesignWidth = 720.0f;    // points
    static constexpr float kDesignHeight = 1280.0f;  // points
    static constexpr float kMaxFrameInterval = 0.1f; // seconds; a longer frame counts as one interval

    static Director* getInstance();

    // Screen. Fixed height: scale = frame height / design height in both directions, and the visible
    // width = ceil(frame width / scale).
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize; }
    /// The screen in pixels (720 x 1280 until set).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize; }
    Size getVisibleSize() const { return visibleSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSize() const { return visibleSize; }
    /// Points per pixel factor: frame pixels = design points * getFrameScale().
    float getFrameScale() const { return frameScale; }
    /// A screen pixel (origin top left, y down) to design points (origin bottom left).
    Vec2 convertFrameToDesign(const Vec2& framePixel) const;

    // Frame loop.
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval; }
    void stopAnimation() { animating = false; }
    void startAnimation() { animating = true; }
    bool isAnimating() const { return animating; }
    /// One frame: main-thread tasks (HTTP completions), queued input, actions then schedules, the
    /// visit into the draw list, the autorelease drain. A dt above kMaxFrameInterval counts as one
    /// animation interval; a negative dt as 0. Does nothing while the animation is stopped.
    void mainLoop(float dt);
    /// Queues a touch for the input step of the next frame (design points).
    void queueTouch(TouchPhase phase, int id, const Vec2& designPoint);
    unsigned getTotalFrames() const { return totalFrames; }

    // Scenes.
    /// Makes scene the running scene at once (it enters now); asserts when one already runs.
    void runWithScene(Scene* scene);
    /// Replaces the running scene: at once when called outside a frame or a dispatch, else at the
    /// start of the next frame. The old scene exits and is cleaned up.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene.get(); }
    /// Exits and cleans up the running scene and stops the loop.
    void end();

    // Services.
    Scheduler* getScheduler() const { return scheduler.get(); }
    ActionManager* getActionManager() const { return actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher.get(); }
    TextureCache* getTextureCache() const { return textureCache.get(); }
    MainThreadQueue* getMainThreadQueue() const { return mainThreadQueue.get(); }
    const DrawList& getDrawList() const { return drawList; }
    /// Whether frames fill the draw list (see DrawList::setRecording); reset() turns it back on.
    void setDrawListRecording(bool enabled) { drawList.setRecording(enabled); }

    /// For tests: tears down the running scene, every schedule, action, listener, queued input and
    /// main-thread task, and the frame count; restores the default screen and interval. Keeps the
    /// texture, sprite-frame and animation caches.
    void reset();
    /// Calls handler at the end of every reset(), so that process-wide state of the layers above
    /// (a game's pools of idle actors) starts afresh with the engine instead of carrying over.
    void addResetHandler(std::function<void()> handler);

private:
    Director();
    ~Director();

    struct QueuedTouch {
        TouchPhase phase;
        int id;
        Vec2 point;
    };

    void updateVisibleSize();
    void setNextScene();
    void dispatchQueuedInput();
    void exitRunningScene();

    Size designSize{kDesignWidth, kDesignHeight};
    Size frameSize{kDesignWidth, kDesignHeight};
    Size visibleSize{kDesignWidth, kDesignHeight};
    float frameScale = 1.0f;
    float animationInterval = 1.0f / 60.0f;
    bool animating = true;
    bool inFrame = false;
    unsigned totalFrames = 0;

    RefPtr<Scene> runningScene;
    RefPtr<Scene> nextScene;
    std::vector<QueuedTouch> queuedTouches;
    std::vector<std::function<void()>> resetHandlers;
    std::vector<QueuedTouch> dispatchingTouches;

    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<ActionManager> actionManager;
    std::unique_ptr<EventDispatcher> eventDispatcher;
    std::unique_ptr<TextureCache> textureCache;
    std::unique_ptr<MainThreadQueue> mainThreadQueue;
    DrawList drawList;
};

} // namespace engine
