/*
 * Draws one rectangle of a texture as a quad. Every way of choosing a picture, by path, texture,
 * frame or frame name, ends in setSpriteFrame(SpriteFrame*), which stores the frame, derives the
 * texture corners and takes the frame's size. The flip setters derive the corners again. draw then
 * only reads those stored results, so a change to the frame or a flip must go through
 * updateTextureCoords to be seen.
 */
#include "engine/scene/Sprite.h"

#include <unordered_set>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/DrawList.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

// getImagePath returns a reference, so the value for a sprite without a frame has to outlive the
// call.
const std::string kNoImage;

/// Logs an unknown frame name the first time it is asked for, and gives the cache's frame.
SpriteFrame* frameNamed(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // Kept for the whole process and shared by all sprites: insert reports true only for a new
    // name, so a sprite asking again every frame logs one line.
    static std::unordered_set<std::string> reported;
    if (!frame && reported.insert(name).second) {
        warnf(kLogSpriteFrameUnknown, "sprite frame not found: %s", name.c_str());
    }
    return frame;
}

} // namespace

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(false);
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& imagePath) {
    auto* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithFile(imagePath));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    bool ok = sprite->init();
    sprite->setTexture(texture);
    return autoreleasedIf(sprite, ok);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new Sprite();
    return autoreleasedIf(sprite, sprite->initWithSpriteFrame(frameNamed(name)));
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithFile(const std::string& imagePath) {
    init();
    setTexture(imagePath);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame) {
    init();
    setSpriteFrame(spriteFrame);
    return true;
}

void Sprite::setTexture(const std::string& imagePath) {
    setSpriteFrame(SpriteFrame::create(imagePath));
}

void Sprite::setTexture(Texture* texture) {
    setSpriteFrame(texture
                       ? SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()))
                       : nullptr);
}

void Sprite::setSpriteFrame(SpriteFrame* spriteFrame) {
    frame = spriteFrame;
    // Reads the new frame through getTexture, so it has to follow the assignment. It also replaces
    // drawnTexture, a plain pointer that relies on frame to keep the texture alive.
    updateTextureCoords();
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* named = frameNamed(frameName)) {
        setSpriteFrame(named);
    }
}

void Sprite::setFlippedX(bool flipped) {
    flippedX = flipped;
    updateTextureCoords();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY = flipped;
    updateTextureCoords();
}

void Sprite::updateTextureCoords() {
    Texture* texture = getTexture();
    drawnTexture = texture && !texture->isEmpty() ? texture : nullptr;
    // An empty texture stops here too, before its size is used as a divisor. The old corners stay
    // behind, but draw doesn't read them while drawnTexture is null.
    if (!drawnTexture) {
        return;
    }
    const Rect& rect = frame->getRect();
    float width = static_cast<float>(texture->getPixelsWide());
    float height = static_cast<float>(texture->getPixelsHigh());
    // Pixels become fractions of the texture: a frame at x 16, 32 wide, in a texture 64 wide runs
    // from 0.25 to 0.75. Flipped in x it runs from 0.75 to 0.25, which mirrors the image without
    // moving the quad.
    uvTopLeft = {rect.getMinX() / width, rect.getMinY() / height};
    uvBottomRight = {rect.getMaxX() / width, rect.getMaxY() / height};
    if (flippedX) {
        std::swap(uvTopLeft.x, uvBottomRight.x);
    }
    if (flippedY) {
        std::swap(uvTopLeft.y, uvBottomRight.y);
    }
}

const std::string& Sprite::getImagePath() const {
    return frame ? frame->getName() : kNoImage;
}

void Sprite::draw(DrawList& list, const AffineTransform& toWorld, uint8_t displayedOpacity,
                  const Color3B& displayedColor) {
    if (!drawnTexture || displayedOpacity == 0) {
        return;
    }
    // The quad covers the content size in the sprite's own space and toWorld places it; the
    // corners come from the frame, so a different content size stretches the picture.
    list.addQuad(drawnTexture,
                 Color4B{displayedColor.r, displayedColor.g, displayedColor.b, displayedOpacity}, toWorld,
                 Rect(Vec2::ZERO, getContentSize()), uvTopLeft, uvBottomRight);
}

} // namespace engine
