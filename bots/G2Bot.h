#pragma once

#include <vector>

#include "bots/GameBot.h"
#include "bots/RoundScreens.h"

class G2_MainGameView;

/// An automatic player of game G2. Before every frame it looks at the scene and presses buttons as
/// a person would, through the engine's event dispatcher: the start button, then, once the character
/// has landed, the direction button that leads to the path piece of the next line, and the end
/// screen's close button to play again.
class G2Bot : public GameBot {
public:
    /// The view must stay alive as long as the bot. With trapEvery above 0, every trapEvery-th jump
    /// goes the other way when that is allowed, so the bot also lands off the path.
    explicit G2Bot(G2_MainGameView* view, int trapEvery = 0);

    void beforeFrame(float dt) override;
    BotResult getResult() const override;

    /// Games begun (the first start and every restart) and jumps asked for.
    int getGames() const { return rounds.getGames(); }
    int getJumps() const { return jumps; }
    /// The score of every game that ended, in order.
    const std::vector<int>& getFinalScores() const { return rounds.getFinalScores(); }

private:
    void play(float dt);
    /// Whether a jump to the left from here lands on the next line's path piece.
    bool pathIsLeft() const;

    G2_MainGameView* view;
    RoundScreens rounds;
    int trapEvery;
    float sinceLanding = 0.0f;
    int jumps = 0;
};
