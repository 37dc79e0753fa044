#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

/// A pressable node of a Menu. Anchor (0.5, 0.5), honoured.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = {});
    bool initWithCallback(Callback callback);

    void setCallback(Callback value) { callback = std::move(value); }
    virtual void setEnabled(bool value);
    bool isEnabled() const { return enabled; }
    /// The finger is on the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selectedState; }
    /// Calls the callback (with this item as sender) when enabled. The item is kept alive meanwhile.
    virtual void activate();
    /// The item's rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }

    const char* getTypeName() const override { return "MenuItem"; }

protected:
    MenuItem();

private:
    Callback callback;
    bool enabled = true;
    bool selectedState = false;
};

} // namespace engine
