/*
 * Builds an item from image paths: each create overload fills in the omitted paths and ends in
 * initWithFiles, which turns paths into sprites and leaves the slots, the size and the visible
 * image to MenuItemSprite.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// An empty path gives a null node, which the base class treats as an unfilled slot.
Node* imageOrNothing(const std::string& path) {
    return path.empty() ? nullptr : Sprite::create(path);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                     const std::string& disabledPath, Callback callback) {
    auto* item = new MenuItemImage();
    return autoreleasedIf(item,
                          item->initWithFiles(normalPath, selectedPath, disabledPath, std::move(callback)));
}

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                     Callback callback) {
    // Without a disabled image, a disabled item goes on showing its normal or selected one.
    return create(normalPath, selectedPath, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalPath, Callback callback) {
    return create(normalPath, "", "", std::move(callback));
}

bool MenuItemImage::initWithFiles(const std::string& normalPath, const std::string& selectedPath,
                                  const std::string& disabledPath, Callback onPress) {
    return initWithNormalSprite(imageOrNothing(normalPath), imageOrNothing(selectedPath),
                                imageOrNothing(disabledPath), std::move(onPress));
}

} // namespace engine
