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

class H2_Dragon;

/// Game H2: a grid of dragons in the level's colours; touching a dragon repaints it with the next
/// colour of the level's cycle, and a board of one colour is cleared for its points and one more
/// second on the countdown. Thirty levels, from the level file "h2/lvl.json".
class H2_MainGameView : public BaseMainGame {
public:
    struct LEVEL_INFO {
        int colorCount; // distinct colours on the board, 1 to 4
        int rows;
        int cols;
        int points; // rows x cols x colorCount
    };

    struct DRAGON_INFO {
        engine::RefPtr<H2_Dragon> dragon; // the dragon shown in the cell
        int row;                          // 0 at the bottom
        int col;                          // 0 at the left
        int color;                        // colour code of the cell's dragon
    };

    /// `gameState`.
    static constexpr int kIdle = 0;
    static constexpr int kPlaying = 1;
    static constexpr int kLevelCleared = 2;
    static constexpr int kTimeUp = 3;
    /// While the pause screen is up: the countdown holds and touches are ignored.
    static constexpr int kPaused = 4;

    static H2_MainGameView* create();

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

    /// The touch rule; true only when a dragon was touched.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    /// Scores the level just cleared and builds the next board, or ends the game after the last.
    void initNextLevel();
    /// The colour after color in the level's colour cycle.
    int getNextColor(int color) const;
    /// Gives the board back to the pool and ends the game on the next update of actions.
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
    const std::vector<int>& getLevelColors() const { return levelColors; }

    const char* getTypeName() const override { return "H2_MainGameView"; }

protected:
    /// Tests put the game in states that take long to reach by playing (a late level, the last
    /// moments of the countdown).
    friend class H2TestAccess;
    H2_MainGameView() = default;

private:
    void returnBoard();
    void fillBoard(const LEVEL_INFO& level);
    void chooseColors(const LEVEL_INFO& level);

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
    std::vector<int> levelColors;
};
