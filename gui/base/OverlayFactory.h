#pragma once

#include "engine/base/Ref.h"

class BaseMainGame;

/// The two-phase creation every screen uses: construct, init(game), hand to the autorelease pool.
template <typename Screen> Screen* createOverlay(BaseMainGame* game) {
    auto* screen = new Screen();
    return engine::autoreleasedIf(screen, screen->init(game));
}
