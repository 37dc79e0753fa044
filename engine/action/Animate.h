#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation;
class SpriteFrame;

/// Plays an Animation on a Sprite: each frame for the animation's delay per unit, over its loops.
/// With the animation's restoreOriginalFrame set, the frame the sprite had at the start is put back
/// when the run ends or is stopped; otherwise the last frame stays. Retains the animation; its length
/// is fixed when the Animate is made. A null animation (a failed cache look-up) gives an Animate that
/// does nothing and takes no time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;

    Animation* getAnimation() const { return animation.get(); }

private:
    explicit Animate(Animation* animation);

    RefPtr<Animation> animation;
    RefPtr<SpriteFrame> originalFrame;
    long shownIndex = -1;
};

} // namespace engine
