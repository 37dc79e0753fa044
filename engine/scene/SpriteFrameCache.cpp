/*
 * Turns frame-sheet plists into named frames that share one atlas texture. addSpriteFramesWithFile
 * answers from the record of sheets already tried, or has loadSheet read the file, parse it, check
 * it with readSheet, fetch the atlas and check the frames against it. Names enter the map only
 * after all of that has passed, so a sheet is added whole or not at all. Sheets share one set of
 * names, and a later frame replaces an earlier one of the same name.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cassert>
#include <vector>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/PlistValue.h"

namespace engine {
namespace {

struct SheetFrame {
    std::string name;
    Rect rect;
};

/// Reads the frames and the atlas path of a sheet; false with the reason when anything is missing
/// or of the wrong type.
bool readSheet(const PlistValue& root, std::vector<SheetFrame>& frames, std::string& atlas,
               std::string& error) {
    const PlistValue* framesDict = root.find("frames");
    if (!framesDict || framesDict->type != PlistValue::Type::Dict) {
        error = "no \"frames\" dict";
        return false;
    }
    const PlistValue* metadata = root.find("metadata");
    const PlistValue* textureName = metadata ? metadata->find("textureFileName") : nullptr;
    if (!textureName || textureName->type != PlistValue::Type::String || textureName->string.empty()) {
        error = "no metadata/textureFileName string";
        return false;
    }
    // Goes to the texture cache as written, without being joined to the plist's folder.
    atlas = textureName->string;
    for (size_t i = 0; i < framesDict->keys.size(); ++i) {
        const PlistValue& frame = framesDict->values[i];
        float field[4] = {};
        const char* names[4] = {"x", "y", "w", "h"};
        for (int f = 0; f < 4; ++f) {
            const PlistValue* value = frame.find(names[f]);
            // Fractions and numbers stored as strings are refused as well. With no negative
            // values, loadSheet needs to check only the right and bottom edges against the atlas.
            if (!value || value->type != PlistValue::Type::Integer || value->number < 0) {
                error = "frame \"" + framesDict->keys[i] + "\" needs a non-negative <integer> " + names[f];
                return false;
            }
            field[f] = static_cast<float>(value->number);
        }
        // Frames read before a bad one stay in the vector when this fails, so the caller must drop
        // it on false, as loadSheet does.
        frames.push_back({framesDict->keys[i], Rect(field[0], field[1], field[2], field[3])});
    }
    return true;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    auto known = sheets.find(plistPath);
    if (known != sheets.end()) {
        return known->second;
    }
    bool loaded = loadSheet(plistPath);
    // Failures are remembered too, so a sheet that failed isn't tried again until
    // removeSpriteFrames forgets it.
    sheets.emplace(plistPath, loaded);
    return loaded;
}

bool SpriteFrameCache::loadSheet(const std::string& plistPath) {
    std::string error;
    const std::string xml = readPlistFile(plistPath, error);
    if (xml.empty()) {
        warnf(kLogSpriteSheet, "sprite sheet %s: %s", plistPath.c_str(), error.c_str());
        return false;
    }
    std::vector<SheetFrame> sheetFrames;
    std::string atlas;
    std::optional<PlistValue> root = parsePlist(xml, error);
    if (!root || !readSheet(*root, sheetFrames, atlas, error)) {
        warnf(kLogSpriteSheet, "malformed sprite sheet %s: %s", plistPath.c_str(), error.c_str());
        return false;
    }
    Texture* texture = EngineContext::get().getTextureCache()->addImage(atlas);
    if (texture->isEmpty()) {
        // The texture cache has named the atlas; the sheet's frames would all be blank.
        return false;
    }
    Rect bounds(Vec2::ZERO, texture->getContentSize());
    for (const SheetFrame& frame : sheetFrames) {
        // Touching the edge is allowed: in an atlas 64 wide, x 60 with w 4 ends at 64 and passes,
        // while w 5 ends at 65 and rejects the whole sheet.
        if (frame.rect.getMaxX() > bounds.getMaxX() || frame.rect.getMaxY() > bounds.getMaxY()) {
            warnf(kLogSpriteSheet, "malformed sprite sheet %s: frame \"%s\" lies outside %s",
                  plistPath.c_str(), frame.name.c_str(), atlas.c_str());
            return false;
        }
    }
    // A second pass, because adding frames during the check would leave part of a rejected sheet
    // in the map.
    for (const SheetFrame& frame : sheetFrames) {
        SpriteFrame* spriteFrame = SpriteFrame::createWithTexture(texture, frame.rect);
        spriteFrame->setName(frame.name);
        // The map's reference keeps the autoreleased frame alive after the pool drains. A sprite
        // showing a replaced frame holds its own reference and keeps the old picture.
        frames[frame.name] = spriteFrame;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    assert(frame && "addSpriteFrame: the frame is null");
    frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames.find(name);
    return found == frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both maps go together: if the sheet record stayed, loading a sheet again would report
    // success without bringing its frames back.
    frames.clear();
    sheets.clear();
}

} // namespace engine
