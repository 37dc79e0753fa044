#pragma once

class BaseMainGame;

/// The two-phase creation every screen uses: construct, hand to the autorelease pool, init(game).
template <typename Screen> Screen* createOverlay(BaseMainGame* game) {
    auto* screen = new Screen();
    screen->autorelease();
    screen->init(game);
    return screen;
}
