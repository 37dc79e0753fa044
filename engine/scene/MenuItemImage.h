/*
 * Declares an item whose three state images come from file paths, adding only construction to its
 * base class, which does the switching between images.
 */
#pragma once

#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace engine {

/// A MenuItemSprite made of image files; an empty path means no such image.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath = "",
                                 const std::string& disabledPath = "", Callback callback = {});
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath,
                                 Callback callback);
    // Takes the callback second, so an item with just a normal image needs no placeholder paths.
    static MenuItemImage* create(const std::string& normalPath, Callback callback);
    // Replaces images already set, since it goes through the base class's setters.
    bool initWithFiles(const std::string& normalPath, const std::string& selectedPath,
                       const std::string& disabledPath, Callback callback);

    const char* getTypeName() const override { return "MenuItemImage"; }

protected:
    MenuItemImage() = default;
};

} // namespace engine
