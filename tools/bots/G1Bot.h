#pragma once

#include <vector>

#include "engine/base/Vec2.h"

namespace engine {
class MenuItemSprite;
class Node;
} // namespace engine

class G1_MainGameView;

/// An automatic player of game G1. Before every frame it looks at the board and taps as a person
/// would, through the engine's event dispatcher: the start button, then one tile at a time on the
/// shortest way to the nearest item (once the last jump has landed), and the end screen's restart
/// button to play again.
class G1Bot {
public:
    /// The view must stay alive as long as the bot.
    explicit G1Bot(G1_MainGameView* view);

    /// Looks at the scene and dispatches the taps of this frame; dt is the coming frame's time.
    void beforeFrame(float dt);

    /// Games begun (the first start and every restart) and jumps asked for.
    int getGames() const { return games; }
    int getJumps() const { return jumps; }
    /// The score of every game that ended, in order.
    const std::vector<int>& getFinalScores() const { return finalScores; }

private:
    void play(float dt);
    void tapNode(engine::Node* node);
    void tapAt(const engine::Vec2& point);
    engine::MenuItemSprite* findButton(engine::Node* root, const char* text) const;

    G1_MainGameView* view;
    float sinceJump = 0.0f;
    bool endSeen = false;
    int games = 0;
    int jumps = 0;
    std::vector<int> finalScores;
};
