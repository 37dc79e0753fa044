/*
 * Sets up an overlay in a fixed order (store the view, build the nodes, bind the buttons, listen
 * for touches) and supplies touch handlers that subclasses may override.
 */
#include "gui/base/BaseOverlay.h"

#include <cassert>

#include "app/ModelLocator.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/TouchListeners.h"

namespace {

constexpr engine::Color4B kVeil{0, 0, 0, 100};

} // namespace

bool BaseOverlay::init(BaseMainGame* owner) {
    assert(owner && "an overlay needs the main view it belongs to");
    initWithColor(kVeil);
    game = owner;
    initData();
    // Runs after `initData()` because it reads the button fields filled there; a field still null
    // is skipped.
    bindButtons();

    TouchListeners::attach(this, &BaseOverlay::onTouchBegan, nullptr, &BaseOverlay::onTouchEnded);
    return true;
}

void BaseOverlay::onAdsBtnClicked(engine::Ref*) {
    ModelLocator::getInstance()->showAds();
}

bool BaseOverlay::onTouchBegan(engine::Touch*, engine::Event*) {
    // A hidden screen that stays attached declines the touch.
    return isVisible();
}

void BaseOverlay::onTouchEnded(engine::Touch*, engine::Event*) {}

void BaseOverlay::bindButtons() {
    bind(adsBtn, [this](engine::Ref* sender) { onAdsBtnClicked(sender); });
}

void BaseOverlay::bind(engine::MenuItemSprite* button, std::function<void(engine::Ref*)> handler) {
    if (button) {
        button->setCallback(std::move(handler));
    }
}
