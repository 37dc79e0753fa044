#include "gui/base/BaseOverlay.h"

#include <cassert>

#include "app/ModelLocator.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MenuItemSprite.h"

namespace {

constexpr engine::Color4B kVeil{0, 0, 0, 100};

} // namespace

bool BaseOverlay::init(BaseMainGame* owner) {
    assert(owner && "an overlay needs the main view it belongs to");
    initWithColor(kVeil);
    game = owner;
    initData();
    bindButtons();

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    return true;
}

void BaseOverlay::onAdsBtnClicked(engine::Ref*) {
    ModelLocator::getInstance()->showAds();
}

bool BaseOverlay::onTouchBegan(engine::Touch*, engine::Event*) {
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
