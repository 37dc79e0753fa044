#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"

namespace engine {

class Animation;

/// The process-wide store of animations by name.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    /// Retains animation under name, replacing (and releasing) any animation of that name.
    void addAnimation(Animation* animation, const std::string& name);
    /// The animation of that name; an unknown name logs and gives null.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    /// Forgets every animation (the Director's reset between tests).
    void removeAllAnimations();

private:
    AnimationCache() = default;

    std::unordered_map<std::string, RefPtr<Animation>> animations;
};

} // namespace engine
