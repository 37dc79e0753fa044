/*
 * Builds a list of frames with a delay and a loop count, from which the total playing time is
 * worked out on request. The add and set methods keep null frames, negative delays and zero loops
 * out even where asserts are compiled out.
 */
#include "engine/action/Animation.h"

#include <cassert>

#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation::~Animation() = default;

Animation* Animation::create() {
    auto* animation = new Animation();
    // The caller gets an autoreleased object and must retain it to keep it.
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    animation->frames.reserve(frames.size());
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrameWithFile(const std::string& imagePath) {
    addSpriteFrame(SpriteFrame::create(imagePath));
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    assert(frame && "an animation frame cannot be null");
    if (frame) {
        frames.emplace_back(frame);
    }
}

void Animation::setDelayPerUnit(float seconds) {
    assert(seconds >= 0.0f && "an animation's delay per frame cannot be negative");
    // Written as a test for above zero so that NaN also becomes 0.
    delayPerUnit = seconds > 0.0f ? seconds : 0.0f;
}

void Animation::setLoops(unsigned count) {
    assert(count > 0 && "an animation plays at least once");
    loops = count > 0 ? count : 1;
}

float Animation::getDuration() const {
    // Four frames at 0.1 seconds over 2 loops last 0.8 seconds; with no frames the result is 0.
    return static_cast<float>(frames.size()) * delayPerUnit * static_cast<float>(loops);
}

} // namespace engine
