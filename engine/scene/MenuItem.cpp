/*
 * Holds the enabled and selected flags and the callback of a pressable node; activate() runs the
 * callback only while the item is enabled and a callback is set.
 */
#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(false);
}

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    return autoreleasedIf(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback value) {
    callback = std::move(value);
    return Node::init();
}

void MenuItem::setEnabled(bool value) {
    enabled = value;
}

void MenuItem::selected() {
    selectedState = true;
}

void MenuItem::unselected() {
    selectedState = false;
}

void MenuItem::activate() {
    if (!enabled || !callback) {
        return;
    }
    // The callback may remove this item or replace its own callback.
    RefPtr<MenuItem> keep(this);
    // Runs a copy, since assigning the member during its own call would destroy the running
    // function.
    Callback call = callback;
    call(this);
}

} // namespace engine
