#pragma once

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Action;
class Node;
class Sprite;
class SpriteFrame;
} // namespace engine

/// The picture of an actor: a sprite centred on the actor's position that plays one animation of
/// the shared cache for ever. The animation is made once and reused, so that restarting an actor
/// taken from a pool allocates nothing.
class H4_LoopedSprite {
public:
    H4_LoopedSprite();
    ~H4_LoopedSprite();
    H4_LoopedSprite(const H4_LoopedSprite&) = delete;
    H4_LoopedSprite& operator=(const H4_LoopedSprite&) = delete;

    /// Adds the sprite made from picture to owner; the animation must be registered already.
    void attach(engine::Node* owner, const char* picture, const char* animationName);
    /// Stops what the sprite plays, shows its first picture and plays the animation for ever.
    void restart();

    engine::Sprite* get() const { return sprite; }
    const engine::Size& getContentSize() const;
    /// The sprite's box around centre, the owner's position.
    engine::Rect boxAround(const engine::Vec2& centre) const;

private:
    engine::Sprite* sprite = nullptr; // child of the owner
    engine::RefPtr<engine::SpriteFrame> resting;
    engine::RefPtr<engine::Action> loop;
};
