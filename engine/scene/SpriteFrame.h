#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/runtime/Texture.h"

namespace engine {

/// A rectangle of a texture, in pixels with the origin at the top left of the image.
class SpriteFrame : public Ref {
public:
    /// The whole image, through the Director's TextureCache. A missing image gives an empty frame.
    static SpriteFrame* create(const std::string& imagePath);
    /// Retains texture (which must not be null).
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);

    const Rect& getRect() const { return rect; }
    Texture* getTexture() const { return texture.get(); }
    Size getOriginalSize() const { return rect.size; }
    /// The image path or the frame-sheet name this frame was made from.
    const std::string& getName() const { return name; }
    void setName(const std::string& value) { name = value; }

private:
    SpriteFrame(Texture* sheet, const Rect& area) : texture(sheet), rect(area) {}

    RefPtr<Texture> texture;
    Rect rect;
    std::string name;
};

} // namespace engine
