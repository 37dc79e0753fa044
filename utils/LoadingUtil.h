#pragma once

#include <vector>

#include "engine/scene/LayerColor.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

/// A busy layer: the screen dimmed, a spinning "loading.png" in the middle, and every touch held
/// back from what lies beneath. Any number can be up at once; one close() takes them all down.
class LoadingUtil : public engine::LayerColor {
public:
    static LoadingUtil* create();
    bool init() override;

    /// Puts up one more loading layer in the running scene on the next frame.
    static void show();
    /// Takes down, on the next frame, every loading layer then up.
    static void close();

    /// Claims every touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    const char* getTypeName() const override { return "LoadingUtil"; }

protected:
    LoadingUtil() = default;
    ~LoadingUtil() override;

private:
    /// The deferred steps of show() and close().
    static void showSchedule(float dt);
    static void closeSchedule(float dt);
    /// Runs step once on the next frame, bound to the running scene.
    static void scheduleOnNextFrame(void (*step)(float));

    /// The layers up now; not owning (each leaves the list when it is destroyed).
    static std::vector<LoadingUtil*> shown;
};
