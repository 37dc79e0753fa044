#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "gui/dragon/DragonMainGame.h"

class H3_Dragon;

/// Game H3: a grid of running dragons, some in hats; touching a dragon removes it for a point, a
/// hat must be knocked off first for two, and an empty board is cleared for one more second on the
/// countdown. Twenty levels, from the level file "h3/lvl.json".
class H3_MainGameView : public DragonMainGame {
public:
    /// Its numbers of `gameState` besides idle (0) and playing (1).
    static constexpr int kPaused = 2;
    static constexpr int kLevelCleared = 3;
    static constexpr int kTimeUp = 4;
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

    static H3_MainGameView* create();

    /// Stores the hat's animation before the shared build.
    void initData() override;
    /// The countdown's label and the score's.
    void updateTime() override;

    const std::vector<LEVEL_INFO>& getLevels() const { return levels; }
    const std::vector<DRAGON_INFO>& getBoard() const { return board; }

    const char* getTypeName() const override { return "H3_MainGameView"; }

protected:
    /// Tests put the game in states that take long to reach by playing (a late level, the last
    /// moments of the countdown).
    friend class H3TestAccess;
    H3_MainGameView();

    BasePreGame* createPreGame() override;
    BaseEndGame* createEndGame() override;
    /// The score box, right of the time box.
    void initOwnHud(const DragonBoard::Hud& hud) override;
    void initLevels() override;
    /// Clears the old board and deals running dragons of random colours, hats on distinct ones.
    void buildBoard(int index) override;
    /// Knocks the touched dragon's hat off, or takes the dragon away with a splash of paint.
    bool touchBoard(const engine::Vec2& location) override;
    /// No dragon left on the board.
    bool isBoardCleared() const override;
    /// Plays the time-up sound.
    void onTimeUp() override;

private:
    void clearBoard();

    std::vector<LEVEL_INFO> levels;
    std::vector<DRAGON_INFO> board;
};
