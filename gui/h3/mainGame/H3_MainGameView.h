#pragma once

#include <optional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "gui/base/BaseMainGame.h"
#include "gui/dragon/DragonBoard.h"

namespace engine {
class Action;
class Event;
class Layer;
class Touch;
} // namespace engine

class H3_Dragon;

/// Game H3: a grid of running dragons, some in hats; touching a dragon removes it for a point, a
/// hat must be knocked off first for two, and an empty board is cleared for one more second on the
/// countdown. Twenty levels, from the level file "h3/lvl.json".
class H3_MainGameView : public BaseMainGame {
public:
    struct LEVEL_INFO {
        int hatCount; // dragons of the board that wear a hat
        int rows;
        int cols;
    };

    struct DRAGON_INFO {
        engine::RefPtr<H3_Dragon> dragon; // the dragon of the cell
        int row;                          // 0 at the bottom
        int col;                          // 0 at the left
        int color;                        // colour code 1 to 4
        bool hasHat;                      // the dragon is given a hat when the level starts
        bool onBoard;                     // the dragon has not been removed yet
    };

    /// `gameState`.
    static constexpr int kIdle = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kPaused = 2;
    static constexpr int kLevelCleared = 3;
    static constexpr int kTimeUp = 4;

    static H3_MainGameView* create();

    void initData() override;
    void onResume() override;
    void onPause() override;
    bool onStart() override;
    bool onRestart() override;
    void onEndGame() override;
    BasePauseGame* getPauseLayer() override;

    void initGui();
    void initGame();
    void initGameBtn();

    /// The countdown, every frame.
    void onFrame(float dt);
    void updateTime();

    /// The touch rule; true when a dragon on the board was touched.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    /// Clears the old board and builds the next, or ends the game after the last level.
    void initNextLevel();
    /// Ends the game on the next update of actions; the board stays behind the end screen.
    void doEndGame();

    /// What the game's state looks like, for tests and the bot.
    int getTotalScore() const { return totalScore; }
    float getTimeLeft() const { return timeLeft; }
    int getLevelIndex() const { return levelIndex; }
    int getGameState() const { return gameState; }
    const engine::Vec2& getBoardOrigin() const { return boardOrigin; }
    engine::Layer* getBoardLayer() const { return boardLayer; }
    const std::vector<LEVEL_INFO>& getLevels() const { return levels; }
    const std::vector<DRAGON_INFO>& getBoard() const { return board; }

    const char* getTypeName() const override { return "H3_MainGameView"; }

protected:
    /// Tests put the game in states that take long to reach by playing (a late level, the last
    /// moments of the countdown).
    friend class H3TestAccess;
    H3_MainGameView() = default;

private:
    void clearBoard();

    int totalScore = 0;
    float timeLeft = 0.0f;
    int levelIndex = -1;
    engine::Vec2 boardOrigin;
    int gameState = kIdle;
    int savedState = kIdle;
    engine::Layer* boardLayer = nullptr;
    std::vector<LEVEL_INFO> levels;
    std::vector<DRAGON_INFO> board;
    // Made in initData, so that play allocates nothing.
    std::optional<DragonBoard::ExtraSecondShow> extraSecond;
    engine::RefPtr<engine::Action> end; // the end of a round, on the next update of actions
};
