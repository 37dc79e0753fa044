#include "engine/action/Animate.h"

#include <algorithm>
#include <cassert>

#include "engine/action/Animation.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Progress that lands on a frame boundary may come out a hair short in float; this much of a frame
// still counts as reaching the next one.
constexpr float kFrameBoundarySlack = 1e-4f; // frames

} // namespace

Animate::Animate(Animation* played)
    : ActionInterval(played ? played->getDuration() : 0.0f), animation(played) {}

Animate* Animate::create(Animation* animation) {
    return autoreleased(new Animate(animation));
}

void Animate::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    auto* sprite = dynamic_cast<Sprite*>(node);
    assert(sprite && "Animate runs on a Sprite");
    originalFrame = sprite ? sprite->getSpriteFrame() : nullptr;
    shownIndex = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite || !animation || animation->getFrames().empty()) {
        return;
    }
    const auto& frames = animation->getFrames();
    long count = static_cast<long>(frames.size());
    long total = count * static_cast<long>(animation->getLoops());
    long played = std::min(total - 1, static_cast<long>(t * static_cast<float>(total) + kFrameBoundarySlack));
    long index = played % count;
    if (index != shownIndex) {
        shownIndex = index;
        sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
    }
}

void Animate::stop() {
    if (isStarted() && animation && animation->getRestoreOriginalFrame()) {
        // A node being destroyed is no longer a Sprite here, and needs no frame.
        if (auto* sprite = dynamic_cast<Sprite*>(target)) {
            sprite->setSpriteFrame(originalFrame);
        }
    }
    originalFrame.reset();
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return tagged(create(animation));
}

} // namespace engine
