#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Texture;

/// An image, or a frame of one. The content size is the frame's size; anchor (0.5, 0.5), honoured.
/// A missing image or frame logs once and gives a sprite of size 0 x 0.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& imagePath);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& imagePath);
    bool initWithSpriteFrame(SpriteFrame* frame);

    /// Shows the whole image (through the TextureCache) and takes its size.
    void setTexture(const std::string& imagePath);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return frame ? frame->getTexture() : nullptr; }
    /// Retains frame; a null frame empties the sprite.
    void setSpriteFrame(SpriteFrame* frame);
    /// A frame of the SpriteFrameCache; an unknown name logs once and keeps the current frame.
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame.get(); }
    /// The asset path (or frame name) of what the sprite shows, "" when empty.
    const std::string& getImagePath() const;

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY; }

    void draw(DrawList& list, const AffineTransform& worldTransform, uint8_t displayedOpacity,
              const Color3B& displayedColor) override;
    const char* getTypeName() const override { return "Sprite"; }

protected:
    Sprite();

private:
    void updateTextureCoords();

    RefPtr<SpriteFrame> frame;
    bool flippedX = false;
    bool flippedY = false;
    // What a draw needs of the frame, worked out when the frame or a flip changes rather than in
    // every draw: its texture (null when there is nothing to draw) and its corners in it.
    const Texture* drawnTexture = nullptr;
    Vec2 uvTopLeft;
    Vec2 uvBottomRight;
};

} // namespace engine
