#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

/// An item drawn by one of three nodes (any Node: a sprite, or a container of one): the normal
/// image, the selected image while pressed, the disabled image while disabled. A missing selected
/// or disabled image leaves the normal one showing. The content size is the normal image's. The
/// images are children placed with their bottom-left corner at the item's origin.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr,
                                  Callback callback = {});
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Callback callback);
    bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage; }
    Node* getSelectedImage() const { return selectedImage; }
    Node* getDisabledImage() const { return disabledImage; }

    void setEnabled(bool value) override;
    void selected() override;
    void unselected() override;
    const char* getTypeName() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    // Children of this item, kept alive by it.
    Node* normalImage = nullptr;
    Node* selectedImage = nullptr;
    Node* disabledImage = nullptr;
};

} // namespace engine
