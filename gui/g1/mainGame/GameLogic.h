#pragma once

#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "gui/g1/mainGame/st_G1_GameInfo.h"
#include "gui/g1/mainGame/st_G1_ItemInfo.h"

class G1_BoardView;

/// The rules of game G1: the character's cell on the 4 x 3 board, the three items, the score and
/// the countdown. It decides whether a jump is legal, collects items, places new sets and tells the
/// board view what to show; it draws nothing. One instance for the whole run, main thread only.
///
/// Cells are (column 0..3 left to right, row 0..2 bottom to top), index = column + 4 x row.
class GameLogic {
public:
    /// The single instance, created at the first call (character on cell (0, 0), no items, time and
    /// score 0); never destroyed.
    static GameLogic* getInstance();

    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    /// Allocates the score and time record with both at 0. Always true.
    bool init();
    /// The board to notify; not owned. Null (the default) notifies nobody.
    void setView(G1_BoardView* view);
    G1_BoardView* getView() const { return view; }

    /// A new game: a random start cell (column drawn first, then row), score 0, time 20 and a new
    /// set of items.
    void restart();
    /// The player's jump request. Ignored once the game has ended and for a cell that is not legal;
    /// else the character moves there, collects what lies there (which may place a new set and tell
    /// the view) and then the view animates the jump.
    void jumpTo(int column, int row);
    /// True when (column, row) is at most one column and one row from the character's cell (its own
    /// cell included).
    bool checkJumpTo(int column, int row) const;
    /// Collects the first item on (column, row): a point for an ordinary item, a second for a clock.
    /// Places a new set when it was the last one. True when an item was collected.
    bool checkEat(int column, int row);
    /// Places three items on three distinct cells other than the character's, each a clock with
    /// chance 1/25, and passes a copy of the list to the view.
    void renewItem();

    static int convertToIdx(int column, int row);
    /// Where the character stands on the cell, in design points.
    static engine::Vec2 convertPosition(int column, int row);
    /// convertPosition of the character's cell.
    engine::Vec2 getPosition() const;
    /// The live record: the view reads score and time and writes the time at the end.
    st_G1_GameInfo* getGameInfo() const { return info.get(); }
    /// time = time - dt (seconds).
    void updateTime(float dt);
    void addScore();

    /// The items still on the board, in placing order.
    const std::vector<st_G1_ItemInfo>& getItems() const { return items; }
    int getColumn() const { return static_cast<int>(position.x); }
    int getRow() const { return static_cast<int>(position.y); }

    /// Set when the game has ended (by the view's end hook); while set every jump request is ignored.
    bool ended = false;

private:
    GameLogic() = default;

    engine::Vec2 position;
    std::vector<st_G1_ItemInfo> items;
    std::vector<int> candidates; // kept between two sets, so that placing one allocates nothing
    G1_BoardView* view = nullptr;
    std::unique_ptr<st_G1_GameInfo> info;
};
