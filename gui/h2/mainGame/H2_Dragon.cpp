/*
 * Builds a dragon whose flight ends by itself: the run animation plays kRunLoops times, then a
 * callback puts the still image back.
 */
#include "gui/h2/mainGame/H2_Dragon.h"

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "gui/dragon/DragonBoard.h"
#include "gui/h2/mainGame/H2_Constants.h"

H2_Dragon* H2_Dragon::create(int color) {
    auto* dragon = new H2_Dragon();
    return engine::autoreleasedIf(dragon, dragon->initWithColor(color));
}

bool H2_Dragon::initWithColor(int code) {
    engine::Animate* run = initDragon("h2", code, DragonBoard::kFrameDelay, h2::kRunLoops);
    // The callback captures a bare this, so the sequence must not run after the dragon is gone.
    flight = engine::Sequence::create(run, engine::CallFunc::create([this] {
                                          sprite->setSpriteFrame(still.get());
                                          engine::logf(h2::kLogSiteRunEnded, "HET");
                                      }));
    return init();
}
