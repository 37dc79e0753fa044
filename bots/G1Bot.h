#pragma once

#include <vector>

#include "bots/GameBot.h"
#include "bots/RoundScreens.h"

class G1_MainGameView;

/// An automatic player of game G1. Before every frame it looks at the board and taps as a person
/// would, through the engine's event dispatcher: the start button, then one tile at a time on the
/// shortest way to the nearest item (once the last jump has landed), and the end screen's restart
/// button to play again.
class G1Bot : public GameBot {
public:
    /// The view must stay alive as long as the bot.
    explicit G1Bot(G1_MainGameView* view);

    void beforeFrame(float dt) override;
    BotResult getResult() const override;

    /// Games begun (the first start and every restart) and jumps asked for.
    int getGames() const { return rounds.getGames(); }
    int getJumps() const { return jumps; }
    /// The score of every game that ended, in order.
    const std::vector<int>& getFinalScores() const { return rounds.getFinalScores(); }

private:
    void play(float dt);

    G1_MainGameView* view;
    RoundScreens rounds;
    float sinceJump = 0.0f;
    int jumps = 0;
};
