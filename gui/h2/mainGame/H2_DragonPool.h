#pragma once

#include <array>

#include "gui/base/RefQueue.h"
#include "gui/dragon/DragonBoard.h"

namespace engine {
class Sprite;
} // namespace engine

class H2_Dragon;

/// The idle dragons and paint splashes of game H2, one first-in-first-out list of each per colour
/// code. An object is either handed out (held by whoever took it, usually through a parent) or idle
/// here without a parent, never both. The lists have no upper bound. Main thread only.
class H2_DragonPool {
public:
    static H2_DragonPool* getInstance();

    H2_DragonPool(const H2_DragonPool&) = delete;
    H2_DragonPool& operator=(const H2_DragonPool&) = delete;

    /// Makes idle dragons and paints until there are dragonsPerColor dragons and
    /// DragonBoard::kMostSplashes paints of every colour.
    void fill(size_t dragonsPerColor);
    /// The oldest idle dragon of colour (1 to 4), or a new one, running.
    H2_Dragon* getDragon(int color);
    /// The same, standing still.
    H2_Dragon* getDragonWithoutFly(int color);
    /// Takes dragon back (the caller passes the dragon's own colour) and removes it from its parent.
    void returnDragon(H2_Dragon* dragon, int color);
    /// The oldest idle paint of colour, or a new one anchored at its bottom left.
    engine::Sprite* getPaint(int color);
    /// Takes paint back, removes it from its parent and resets it to full opacity and scale 1.
    void returnPaint(engine::Sprite* paint, int color);
    /// The splash of a paint from getPaint: made with the paint, it gives the paint back when over.
    engine::Action* getSplash(const engine::Sprite* paint) const;

    /// How many of a colour are idle now.
    size_t idleDragons(int color) const;
    size_t idlePaints(int color) const;

private:
    H2_DragonPool() = default;

    std::array<RefQueue<H2_Dragon>, 4> dragons;
    DragonBoard::Paints paints{"h2", engine::Vec2::ANCHOR_BOTTOM_LEFT};
};
