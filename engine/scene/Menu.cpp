/*
 * Turns single touches into item presses. onEnter registers the listener built in initWithArray,
 * whose callbacks forward to the private touch methods. A press lives in pressedItem and
 * pressedTouch, set together in onTouchBegan and cleared together by dropPress or releasePress, so
 * one finger at a time owns the menu. initWithArray must run before the menu enters a scene, since
 * onEnter uses the listener.
 */
#include "engine/scene/Menu.h"

#include "engine/runtime/EngineContext.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/MenuItem.h"

namespace engine {
namespace {

/// The node and all its ancestors are visible.
bool shownOnScreen(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace

Menu* Menu::create() {
    return create(std::vector<MenuItem*>{});
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return autoreleasedIf(menu, menu->initWithArray(items));
}

Menu* Menu::createWithItem(MenuItem* item) {
    return create(std::vector<MenuItem*>{item});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Node::init();
    Size screen = EngineContext::get().getVisibleSize();
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(screen);
    setPosition(screen.width / 2, screen.height / 2);
    for (MenuItem* item : items) {
        addChild(item);
    }
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](Touch* touch, Event* event) {
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](Touch* touch, Event* event) {
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // Registered on entering rather than at creation: a clean-up drops it, a later entry restores it.
    if (!listener->isRegistered()) {
        EngineContext::get().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(),
                                                                                          this);
    }
}

void Menu::onExit() {
    // Ends the press before the node leaves the scene, so the item does not keep its selected look
    // and a later release finds nothing to fire.
    dropPress();
    Node::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == pressedItem.get()) {
        dropPress();
    }
    Node::removeChild(child, cleanup);
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const auto& items = getChildren();
    // From the item drawn last: it is the one on top.
    for (size_t i = items.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(items[i].get());
        if (!item || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        // The touch is taken into the item's own space, so a scaled or rotated item is tested
        // against its real shape.
        Vec2 local = item->convertToNodeSpace(touch->getLocation());
        if (Rect(Vec2::ZERO, item->getContentSize()).containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::canFire(MenuItem* item) const {
    // Tested at release because things may have changed during the press: the getParent() check
    // catches an item removed or moved elsewhere, shownOnScreen a hidden ancestor.
    return enabled && isInScene() && item->getParent() == this && item->isEnabled() && shownOnScreen(item);
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (pressedItem || !enabled || !shownOnScreen(this)) {
        return false;
    }
    // Children are sorted lazily, so the order must be settled before itemForTouch walks the list
    // from its end.
    sortAllChildren();
    MenuItem* item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    pressedItem = item;
    pressedTouch = touch->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!pressedItem || touch->getId() != pressedTouch) {
        return;
    }
    // Compares with the topmost item under the finger, so sliding onto an item that overlaps the
    // pressed one counts as leaving it.
    bool over = itemForTouch(touch) == pressedItem.get();
    if (over && !pressedItem->isSelected()) {
        pressedItem->selected();
    } else if (!over && pressedItem->isSelected()) {
        pressedItem->unselected();
    }
}

void Menu::dropPress() {
    if (pressedItem) {
        pressedItem->unselected();
        pressedItem = nullptr;
        pressedTouch = -1;
    }
}

RefPtr<MenuItem> Menu::releasePress(Touch* touch) {
    if (!pressedItem || touch->getId() != pressedTouch) {
        return nullptr;
    }
    // The press is cleared before unselected() runs, and the returned reference keeps the item
    // alive through the rest of onTouchEnded.
    RefPtr<MenuItem> item = std::move(pressedItem);
    pressedItem = nullptr;
    pressedTouch = -1;
    item->unselected();
    return item;
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    RefPtr<MenuItem> item = releasePress(touch);
    if (item && canFire(item.get()) && itemForTouch(touch) == item.get()) {
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
    releasePress(touch);
}

} // namespace engine
