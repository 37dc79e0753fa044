#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "gui/dragon/DragonMainGame.h"

class H2_Dragon;

/// Game H2: a grid of dragons in the level's colours; touching a dragon repaints it with the next
/// colour of the level's cycle, and a board of one colour is cleared for its points and one more
/// second on the countdown. Thirty levels, from the level file "h2/lvl.json".
class H2_MainGameView : public DragonMainGame {
public:
    /// Its numbers of `gameState` besides idle (0) and playing (1).
    static constexpr int kLevelCleared = 2;
    static constexpr int kTimeUp = 3;
    static constexpr int kPaused = 4;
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

    static H2_MainGameView* create();

    /// The colour after color in the level's colour cycle.
    int getNextColor(int color) const;

    const std::vector<LEVEL_INFO>& getLevels() const { return levels; }
    const std::vector<DRAGON_INFO>& getBoard() const { return board; }
    const std::vector<int>& getLevelColors() const { return levelColors; }

    const char* getTypeName() const override { return "H2_MainGameView"; }

protected:
    /// Tests put the game in states that take long to reach by playing (a late level, the last
    /// moments of the countdown).
    friend class H2TestAccess;
    H2_MainGameView();

    BasePreGame* createPreGame() override;
    BaseEndGame* createEndGame() override;
    void initLevels() override;
    int levelPoints(int index) const override;
    /// Chooses the level's colours and deals them over the board, every colour on at least its share
    /// of the cells; the dragons stand still.
    void buildBoard(int index) override;
    /// Repaints the touched dragon with the next colour, with a splash of paint.
    bool touchBoard(const engine::Vec2& location) override;
    /// One colour on the whole board.
    bool isBoardCleared() const override;
    /// Gives the board back to the pool.
    void leaveBoard() override;

private:
    void returnBoard();
    void fillBoard(const LEVEL_INFO& level);
    void chooseColors(const LEVEL_INFO& level);

    std::vector<LEVEL_INFO> levels;
    std::vector<DRAGON_INFO> board;
    std::vector<int> levelColors;
};
