/*
 * Builds a frame animation from numbered picture files and puts it in the engine's shared cache,
 * to be fetched there by name.
 */
#include "gui/g4/mainGame/G4_Animations.h"

#include <cstdio>

#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"

namespace g4 {

void storeAnimation(const char* name, const char* frameFormat, int frames, float delay,
                    bool restoreFirstFrame) {
    engine::Animation* animation = engine::Animation::create();
    // File numbers start at 1: 11 frames of "g4/n%d.png" are n1 to n11.
    for (int i = 1; i <= frames; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, frameFormat, i);
        animation->addSpriteFrameWithFile(path);
    }
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restoreFirstFrame);
    engine::AnimationCache::getInstance()->addAnimation(animation, name);
}

} // namespace g4
