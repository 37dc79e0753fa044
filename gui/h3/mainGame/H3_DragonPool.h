#pragma once

#include <array>

#include "gui/base/RefQueue.h"
#include "gui/dragon/DragonBoard.h"

namespace engine {
class Sprite;
} // namespace engine

class H3_Dragon;

/// The idle dragons, paint splashes and hats of game H3: one first-in-first-out list of dragons and
/// one of paints per colour code, and one list of hats. An object is either handed out (held by
/// whoever took it, usually through a parent) or idle here without a parent, never both. The lists
/// have no upper bound. Main thread only.
class H3_DragonPool {
public:
    /// The one pool; the first call stores the hat's animation "break".
    static H3_DragonPool* getInstance();

    H3_DragonPool(const H3_DragonPool&) = delete;
    H3_DragonPool& operator=(const H3_DragonPool&) = delete;

    /// Makes idle dragons, paints and hats until there are dragonsPerColor dragons and
    /// DragonBoard::kMostSplashes paints of every colour and hatCount hats, so that a board of that
    /// many dragons and hats takes all from the pool.
    void fill(size_t dragonsPerColor, size_t hatCount);
    /// The oldest idle dragon of colour (1 to 4), or a new one, running.
    H3_Dragon* getDragon(int color);
    /// Takes dragon back (the caller passes the dragon's own colour) and removes it from its parent.
    void returnDragon(H3_Dragon* dragon, int color);
    /// The oldest idle paint of colour, or a new one anchored at its middle.
    engine::Sprite* getPaint(int color);
    /// Takes paint back, removes it from its parent and resets it to full opacity and scale 1.
    void returnPaint(engine::Sprite* paint, int color);
    /// The splash of a paint from getPaint: made with the paint, it gives the paint back when over.
    engine::Action* getSplash(const engine::Sprite* paint) const;
    /// The oldest idle hat, or a new one anchored at its bottom left.
    engine::Sprite* getHat();
    void returnHat(engine::Sprite* hat);

    /// How many are idle now.
    size_t idleDragons(int color) const;
    size_t idlePaints(int color) const;
    size_t idleHats() const { return hats.size(); }

private:
    H3_DragonPool() = default;

    static void storeBreakAnimation();
    static engine::Sprite* makeHat();

    std::array<RefQueue<H3_Dragon>, 4> dragons;
    DragonBoard::Paints paints{"h3", engine::Vec2::ANCHOR_MIDDLE};
    RefQueue<engine::Sprite> hats;
};
