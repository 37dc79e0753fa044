#pragma once

#include <vector>

#include "bots/GameBot.h"
#include "bots/RoundScreens.h"

class G4_MainGameView;

/// An automatic player of game G4. Before every frame it looks at the row and touches the screen as
/// a person would, through the engine's event dispatcher: the start button, then, once the last hop
/// has landed, the left half for a double jump when the place two ahead is ground and the right half
/// for a jump otherwise (so it never falls), and the dimmed area around the end panel to play again.
class G4Bot : public GameBot {
public:
    /// The view must stay alive as long as the bot.
    explicit G4Bot(G4_MainGameView* view);

    void beforeFrame(float dt) override;
    /// Deaths are the falls.
    BotResult getResult() const override;

    /// Every this many jumps and double jumps, one lands in a gap when the row allows it (0: never
    /// fall on purpose).
    void setFallEvery(int actions) { fallEvery = actions; }

    /// Games begun (the first start and every restart), jumps and double jumps asked for, and falls.
    int getGames() const { return rounds.getGames(); }
    int getJumps() const { return jumps; }
    int getDoubleJumps() const { return doubleJumps; }
    int getFalls() const { return falls; }
    /// The score of every game that ended, in order.
    const std::vector<int>& getFinalScores() const { return rounds.getFinalScores(); }

private:
    void play(float dt);

    G4_MainGameView* view;
    RoundScreens rounds;
    float sinceAction = 0.0f; // seconds
    bool fallSeen = false;
    int jumps = 0;
    int doubleJumps = 0;
    int falls = 0;
    int fallEvery = 0;
};
