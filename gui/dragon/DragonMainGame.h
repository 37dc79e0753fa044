#pragma once

#include <optional>
#include <string>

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

/// The main view of a dragon game: a countdown of DragonBoard::kGameTime seconds, a board of
/// dragons per level, and a level cleared by touches for one more second and the cleared-level show.
/// It holds the flow the games share (states, countdown, pause, restart, the next level, the end)
/// and its head-up nodes; the game says through the hooks what a level's board is, what a touch on
/// it does and when it is cleared.
class DragonMainGame : public BaseMainGame {
public:
    /// `gameState` before the first start and after the end, and while a level is played; the
    /// same in every dragon game.
    static constexpr int kIdle = 0;
    static constexpr int kPlaying = 1;
    /// The other values of `gameState`, which each game numbers its own way.
    struct StateNumbers {
        int levelCleared; // inside the touch rule, until the next level is built
        int timeUp;       // the countdown has passed zero: the game ends in the same frame
        int paused;       // the pause screen is up: the countdown holds and touches are ignored;
                          // read from the base's pause (getGameState), never stored
    };

    /// The head-up nodes and background, the game's start and end screens, the countdown, the
    /// touch listener, then the game's levels and pool (initLevels).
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
    /// Writes the countdown's label.
    virtual void updateTime();

    /// The touch rule: only while playing; true when touchBoard took the touch. A board cleared by
    /// it gives one more second and the next level.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    /// Scores the level just cleared and builds the next board, or ends the game after the last.
    void initNextLevel();
    /// Ends the game on the next update of actions, after the game's leaveBoard.
    void doEndGame();

    /// What the game's state looks like, for tests and the bot.
    int getTotalScore() const { return totalScore; }
    float getTimeLeft() const { return timeLeft; }
    int getLevelIndex() const { return levelIndex; }
    /// `gameState`, or the game's paused number while the base is paused.
    int getGameState() const;
    const engine::Vec2& getBoardOrigin() const { return boardOrigin; }
    engine::Layer* getBoardLayer() const { return boardLayer; }

protected:
    /// folder holds the game's assets ("<folder>/bg.png", "<folder>/bg_country.mp3", ...);
    /// lastLevel is the index of the last level of a game; states its numbers of `gameState`.
    DragonMainGame(std::string folder, int lastLevel, StateNumbers states);

    /// The game's own start and end screens, bound to this view.
    virtual BasePreGame* createPreGame() = 0;
    virtual BaseEndGame* createEndGame() = 0;
    /// Head-up nodes of the game's own, added after the shared ones and before the background.
    virtual void initOwnHud(const DragonBoard::Hud&) {}
    /// Reads the game's levels and fills its pool, so that play allocates nothing.
    virtual void initLevels() = 0;
    /// The points a cleared level scores; none unless the game says.
    virtual int levelPoints(int) const { return 0; }
    /// Sets boardOrigin and builds the board of level index from the pool on boardLayer.
    virtual void buildBoard(int index) = 0;
    /// What a touch at location (world points) does on the board while playing; true when it touched a
    /// dragon.
    virtual bool touchBoard(const engine::Vec2& location) = 0;
    /// Whether the board is cleared, after a touch on it.
    virtual bool isBoardCleared() const = 0;
    /// Called once when the countdown reaches zero, before the end.
    virtual void onTimeUp() {}
    /// What happens to the board when the game ends; it stays behind the end screen unless the game
    /// takes it away.
    virtual void leaveBoard() {}

    /// Adds dragon to boardLayer at the cell (row, col) of the board.
    void placeOnBoard(engine::Node* dragon, int row, int col);

    int totalScore = 0;
    float timeLeft = 0.0f;
    int levelIndex = -1;
    engine::Vec2 boardOrigin;
    int gameState = kIdle;
    engine::Layer* boardLayer = nullptr;

private:
    const std::string folder;
    const int lastLevel;
    const StateNumbers states;
    // Made in initData, so that play allocates nothing.
    std::optional<DragonBoard::ExtraSecondShow> extraSecond;
    engine::RefPtr<engine::Action> end; // the end of a round, on the next update of actions
};
