#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

/// Named frames loaded from frame-sheet .plist files. A process-wide singleton that survives
/// Director::reset().
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    /// Loads the frames of a sheet and its atlas image. A missing or malformed file logs one line
    /// naming it and adds nothing (returns false). Loading the same sheet again does nothing.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames;
    /// Sheet path -> whether it loaded; a bad sheet is read (and reported) once.
    std::unordered_map<std::string, bool> sheets;

    bool loadSheet(const std::string& plistPath);
};

} // namespace engine
