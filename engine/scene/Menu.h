#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

/// Holds menu items and presses them. Like a layer it covers the visible size and its position
/// places its bottom-left corner; by default it stands at the middle of the visible area, so
/// callers that lay items out in the parent's space set position (0, 0).
///
/// It claims (and swallows) a touch that begins on an enabled item whose node and ancestors are
/// visible. The item shows its selected image while the finger is on it and fires on release over
/// it. A cancelled touch never fires; an item disabled, hidden or removed while pressed does not.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool value) { enabled = value; }
    bool isEnabled() const { return enabled; }

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    const char* getTypeName() const override { return "Menu"; }

protected:
    Menu() = default;

private:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    MenuItem* itemForTouch(Touch* touch) const;
    bool canFire(MenuItem* item) const;
    void dropPress();
    /// Ends the press of touch, if it is the menu's; gives the pressed item.
    RefPtr<MenuItem> releasePress(Touch* touch);

    RefPtr<EventListenerTouchOneByOne> listener;
    RefPtr<MenuItem> pressedItem;
    int pressedTouch = -1;
    bool enabled = true;
};

} // namespace engine
