#pragma once

#include "bots/H4Bot.h"
#include "engine/base/RefPtr.h"
#include "engine/director/HostLoop.h"
#include "gui/h4/mainGame/H4_MainGameView.h"

/// Game 8 in play for a rendering benchmark: a fresh headless Director on a screen of width x height
/// pixels, the generated assets, srand48(1), settings in memory with coins that never run out, the
/// game's view played by its bot leaping every 0.4 s, after ten seconds of warm-up (enemies on screen,
/// pools filled). Log lines are dropped while it lives.
class Game8InPlay {
public:
    Game8InPlay(float width, float height);
    ~Game8InPlay();
    Game8InPlay(const Game8InPlay&) = delete;
    Game8InPlay& operator=(const Game8InPlay&) = delete;

    /// One more frame of 1/60 s through the host loop: the bot's taps, then the Director's frame.
    void step();

private:
    engine::RefPtr<H4_MainGameView> view;
    H4Bot bot;
    engine::HostLoop loop;
};
