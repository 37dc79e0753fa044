#pragma once

#include <vector>

#include "bots/GameBot.h"
#include "bots/RoundScreens.h"

class G3_MainGameView;

/// An automatic player of game G3. Before every frame it looks at the belt and presses buttons as a
/// person would, through the engine's event dispatcher: the start button, then, every press interval,
/// the food button that matches the oldest dish still holding food, and the end screen's close
/// button to play again.
class G3Bot : public GameBot {
public:
    /// The view must stay alive as long as the bot. pressInterval is in seconds; with wrongEvery
    /// above 0, every wrongEvery-th press goes to a food button that does not match.
    explicit G3Bot(G3_MainGameView* view, float pressInterval = 0.25f, int wrongEvery = 0);

    void beforeFrame(float dt) override;
    BotResult getResult() const override;

    /// Games begun (the first start and every restart) and food buttons pressed.
    int getGames() const { return rounds.getGames(); }
    int getPresses() const { return presses; }
    /// The score of every game that ended, in order.
    const std::vector<int>& getFinalScores() const { return rounds.getFinalScores(); }

private:
    void play(float dt);

    G3_MainGameView* view;
    RoundScreens rounds;
    float pressInterval;
    int wrongEvery;
    float sincePress = 0.0f;
    int presses = 0;
};
