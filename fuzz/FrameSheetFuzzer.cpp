// Frame-sheet plists against arbitrary bytes: loading never crashes, and a sheet that loads holds
// only frames inside its atlas.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/PlistValue.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fuzz/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::setUp();
    FuzzEnvironment::writeFile("sheet.plist", data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->removeSpriteFrames();
    const bool loaded = cache->addSpriteFramesWithFile("sheet.plist");
    // No frame runs here, so the end of a frame's drain happens by hand.
    engine::AutoreleasePool::getInstance().drain();
    if (!loaded) {
        return 0;
    }
    std::string error;
    std::optional<engine::PlistValue> root =
        engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), error);
    const engine::PlistValue* frames = root ? root->find("frames") : nullptr;
    if (!frames) {
        std::abort();
    }
    for (const std::string& name : frames->keys) {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (!frame || frame->getRect().getMaxX() > FuzzEnvironment::kAtlasSide ||
            frame->getRect().getMaxY() > FuzzEnvironment::kAtlasSide) {
            std::abort();
        }
    }
    return 0;
}
