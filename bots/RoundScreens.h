#pragma once

#include <vector>

#include "engine/base/Vec2.h"

class BaseMainGame;
namespace engine {
class Node;
}

/// The start and end screens every round passes through, as a bot meets them: it presses the start
/// button, notes the final score when the end screen comes up, and counts the games it begins.
class RoundScreens {
public:
    /// The view must stay alive as long as this.
    explicit RoundScreens(BaseMainGame* view);

    /// While the start screen is up, presses its button labelled startText (once it is there); true
    /// while the screen is up, so the bot plays nothing this frame.
    bool pressStart(const char* startText);

    /// True while the end screen is up. The first frame it is, score is noted as a final score and
    /// the time at the end starts from 0; every frame adds dt to it.
    bool atEnd(int score, float dt);
    float getTimeAtEnd() const { return timeAtEnd; }

    /// Taps control (a restart button, or a node whose centre restarts the game) to begin the next
    /// game; a null control taps nothing.
    void restartWith(engine::Node* control);
    /// Taps point (in design points) to begin the next game.
    void restartAt(const engine::Vec2& point);

    int getGames() const { return games; }
    const std::vector<int>& getFinalScores() const { return finalScores; }

private:
    void begun();

    BaseMainGame* view;
    bool endSeen = false;
    float timeAtEnd = 0.0f;
    int games = 0;
    std::vector<int> finalScores;
};
