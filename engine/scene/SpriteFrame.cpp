/*
 * Makes frames that hold on to their texture and are named after its path until setName replaces
 * that.
 */
#include "engine/scene/SpriteFrame.h"

#include <cassert>

#include "engine/runtime/EngineContext.h"
#include "engine/runtime/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& imagePath) {
    Texture* texture = EngineContext::get().getTextureCache()->addImage(imagePath);
    auto* frame = new SpriteFrame(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    frame->name = imagePath;
    // The caller gets a frame it doesn't own and has to retain it to keep it past the pool's next
    // drain.
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    assert(texture && "SpriteFrame::createWithTexture: the texture is null");
    auto* frame = new SpriteFrame(texture, rect);
    frame->name = texture->getPath();
    frame->autorelease();
    return frame;
}

} // namespace engine
