#pragma once

#include <vector>

#include "bots/GameBot.h"
#include "bots/RoundScreens.h"

class H1_MainGameView;

/// An automatic player of game H1. Before every frame it looks at the platforms and touches the
/// screen as a person would, through the engine's event dispatcher: the start button; once the next
/// platform has slid in, a finger held down until the stick would pass the middle of that platform
/// in the next frame, then lifted; and the end screen's close button to play again. Told to, it
/// misses on purpose after a number of crossings, so that a game ends.
class H1Bot : public GameBot {
public:
    /// The view must stay alive as long as the bot.
    explicit H1Bot(H1_MainGameView* view);

    void beforeFrame(float dt) override;
    /// Deaths are the falls.
    BotResult getResult() const override;

    /// After this many crossings in a game the next bridge falls short (0: never miss on purpose).
    void setMissAfter(int count) { missAfter = count; }

    /// Games begun (the first start and every restart), crossings and falls.
    int getGames() const { return rounds.getGames(); }
    int getCrossings() const { return crossings; }
    int getFalls() const { return falls; }
    /// The score of every game that ended, in order.
    const std::vector<int>& getFinalScores() const { return rounds.getFinalScores(); }

private:
    void play(float dt);
    /// The bridge length the bot aims for from the current platform, in points.
    float aim() const;

    H1_MainGameView* view;
    RoundScreens rounds;
    int missAfter = 0;
    float sinceReady = 0.0f; // seconds
    bool holding = false;
    int previousState = 0;
    int previousScore = 0;
    int crossings = 0;
    int falls = 0;
};
