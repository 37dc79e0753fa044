/*
 * Keeps up to three image nodes as children and shows one of them at a time. Each setter and each
 * state change ends in updateImagesVisibility, which picks the image from the enabled and selected
 * flags, so the base class must store its flag before that call.
 */
#include "engine/scene/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    return autoreleasedIf(item, item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback onPress) {
    initWithCallback(std::move(onPress));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) {
        return;
    }
    Node* old = slot;
    // Stored before the test below, which compares the old node with all three slots. If A is both
    // normal and selected, replacing the selected one keeps A; replacing the normal one too
    // removes it.
    slot = image;
    // One node may fill two slots; it leaves the item only when no slot shows it any more.
    if (old && old != normalImage && old != selectedImage && old != disabledImage &&
        old->getParent() == this) {
        removeChild(old, true);
    }
    if (image) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        // A node already in another slot is a child by now, and addChild asserts that a child has
        // no parent.
        if (image->getParent() != this) {
            addChild(image);
        }
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage, image);
    // The size is read at this call only; if the image is resized later, set it again to update
    // the touch area.
    setContentSize(image ? image->getContentSize() : Size::ZERO);
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool value) {
    MenuItem::setEnabled(value);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normalImage;
    // Disabled comes before selected, but only with a disabled image: without one, an item
    // disabled while pressed still shows its selected image.
    if (!isEnabled() && disabledImage) {
        shown = disabledImage;
    } else if (isSelected() && selectedImage) {
        shown = selectedImage;
    }
    for (Node* image : {normalImage, selectedImage, disabledImage}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine
