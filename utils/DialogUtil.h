#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Menu;
class Touch;
} // namespace engine

/// A modal dialog: a background named "sprBg" centred on the screen with the message and a yes and
/// a no button. It goes up on the frame after showDialog, above everything in the running scene,
/// and claims every touch while it is up. Dismissing it (a touch outside the background, the back
/// key) answers yes for DismissIsYes and no for every other type.
class DialogUtil : public engine::Layer {
public:
    enum class DialogType { DismissIsNo = 0, DismissIsYes = 2 };
    using Callback = std::function<void()>;

    static constexpr int kZOrder = 10000;
    static constexpr float kCloseDuration = 0.25f; // seconds

    /// Returns before the dialog exists: it is added to the running scene on the next frame. The
    /// call-backs may be empty.
    static void showDialog(const std::string& message, DialogType type);
    static void showDialog(const std::string& message, DialogType type, Callback yesCallback);
    static void showDialog(const std::string& message, DialogType type, Callback yesCallback,
                           Callback noCallback);

    /// Installs the touch listener and the back-key handler.
    bool init() override;

    /// Claims every touch; one outside the background counts as the back key.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// DismissIsYes: onButtonYesClicked; any other type: onButtonNoClicked.
    virtual void onBackButtonPressed();
    /// Runs the yes call-back, if any, then closes the dialog.
    void onButtonYesClicked(engine::Ref* sender);
    /// Runs the no call-back, if any, then closes the dialog.
    void onButtonNoClicked(engine::Ref* sender);
    /// Stops answering touches and the back key, shrinks the background and fades the dialog out in
    /// kCloseDuration, then removes it.
    void close();

    const std::string& getMessage() const { return message; }
    DialogType getType() const { return type; }
    const char* getTypeName() const override { return "DialogUtil"; }

private:
    DialogUtil(std::string message, DialogType type, Callback yesCallback, Callback noCallback);

    /// The deferred step of showDialog.
    void showSchedule(float dt);
    /// Initialises the dialog, builds its content, hands it to the autorelease pool and adds it to
    /// the running scene at kZOrder.
    void priShowDialog(const std::string& text, DialogType dialogType);
    void initContent();

    std::string message;
    DialogType type;
    Callback yesCallback;
    Callback noCallback;
    // Held by the event dispatcher and by the tree.
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Menu* menu = nullptr;
};
