#pragma once

#include <vector>

#include "gui/g1/mainGame/st_G1_ItemInfo.h"

/// What the rules of game G1 tell the board that shows them. The main view implements it; keeping
/// it abstract lets the rules stay free of the engine's nodes.
class G1_BoardView {
public:
    /// A new set of items was placed, in placing order.
    virtual void renewItem(const std::vector<st_G1_ItemInfo>& items) = 0;
    /// A jump was accepted: the character's cell is already (column, row) and any item there collected.
    virtual void jumpTo(int column, int row) = 0;
    /// Whether a tap may move the character now: not while the game is paused or over.
    virtual bool takesJumps() const { return true; }

protected:
    ~G1_BoardView() = default;
};
