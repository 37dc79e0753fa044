#pragma once

#include <functional>

#include "engine/scene/LayerColor.h"

namespace engine {
class Event;
class MenuItemSprite;
class Ref;
class Touch;
} // namespace engine

class BaseMainGame;

/// What the start, pause, end and continue screens share: a translucent full-screen colour layer
/// bound to one main view, whose single-touch listener at scene-graph priority swallows the touches
/// the screen takes, and whose gift button asks the host for an advertisement.
class BaseOverlay : public engine::LayerColor {
public:
    /// Colours the layer (0, 0, 0, 100), stores `game`, calls `initData()`, binds the buttons that
    /// `initData()` set and registers the touch listener. Always true. `game` must not be null.
    virtual bool init(BaseMainGame* game);

    /// Press handler of `adsBtn`.
    void onAdsBtnClicked(engine::Ref* sender);

    /// Whether a touch that begins on this screen is taken (and so swallowed).
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// Called for the touches this screen took; nothing in the base.
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    using engine::LayerColor::init;

    BaseOverlay() = default;

    /// Builds the screen's nodes and fills the button fields.
    virtual void initData() = 0;
    /// Binds each button field that is set to its press handler.
    virtual void bindButtons();

    /// Sets `handler` as the press call-back of `button`; a missing button is skipped.
    static void bind(engine::MenuItemSprite* button, std::function<void(engine::Ref*)> handler);

    engine::MenuItemSprite* adsBtn = nullptr;
    BaseMainGame* game = nullptr;
};
