#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class SpriteFrame;

/// A frame animation for Animate: sprite frames shown delayPerUnit seconds each, loops times over.
class Animation : public Ref {
public:
    static Animation* create();
    /// Retains every frame.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    /// Appends a frame showing the whole image (SpriteFrame::create); a missing image gives an empty frame.
    void addSpriteFrameWithFile(const std::string& imagePath);
    /// Appends frame and retains it.
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames; }

    /// Seconds each frame is shown.
    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delayPerUnit; }
    /// How many times the frames play in a row, at least 1.
    void setLoops(unsigned count);
    unsigned getLoops() const { return loops; }
    /// Whether Animate puts the sprite's original frame back when it ends or is stopped.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame; }

    /// The whole play time in seconds: frames x delay per unit x loops.
    float getDuration() const;

private:
    Animation() = default;
    // Out of line, where SpriteFrame is complete: the header only declares it.
    ~Animation() override;

    std::vector<RefPtr<SpriteFrame>> frames;
    float delayPerUnit = 0.0f;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
};

} // namespace engine
