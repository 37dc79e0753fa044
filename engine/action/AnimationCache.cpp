/*
 * Keeps animations in one map from name to retained pointer, shared by the whole process through
 * an instance built on first use. Storing, lookup and removal all work on that map.
 */
#include "engine/action/AnimationCache.h"

#include <cassert>

#include "engine/action/Animation.h"
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {

AnimationCache* AnimationCache::getInstance() {
    // Never destroyed: at exit its frames would release textures after the backend that made them.
    static AnimationCache* const cache = new AnimationCache();
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    assert(animation && "AnimationCache::addAnimation needs an animation; use removeAnimation to forget one");
    if (animation) {
        animations[name] = animation;
    }
}

// The caller gets no reference of its own: removing or replacing the name later may free the
// animation, so retain it to keep it longer.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations.find(name);
    if (found == animations.end()) {
        logf(kLogAnimationUnknown, "AnimationCache: no animation named \"%s\"", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    // Erasing an unknown name does nothing.
    animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    animations.clear();
}

} // namespace engine
