#pragma once

#include <cstddef>

#include "gui/base/RefQueue.h"
#include "gui/dragon/DragonPool.h"
#include "gui/h3/mainGame/H3_Dragon.h"

namespace engine {
class Sprite;
} // namespace engine

/// The idle dragons, paint splashes and hats of game H3: the dragons and paints of a dragon pool (the
/// paints anchored at their middle) and one first-in-first-out list of hats, held in the same way.
class H3_DragonPool : public DragonPool<H3_Dragon> {
public:
    /// The one pool; the first call stores the hat's animation "break".
    static H3_DragonPool* getInstance();

    /// Makes idle dragons, paints and hats until there are dragonsPerColor dragons and
    /// DragonBoard::kMostSplashes paints of every colour and hatCount hats, so that a board of that
    /// many dragons and hats takes all from the pool.
    void fill(size_t dragonsPerColor, size_t hatCount);
    /// The oldest idle hat, or a new one anchored at its bottom left.
    engine::Sprite* getHat();
    void returnHat(engine::Sprite* hat);

    /// How many hats are idle now.
    size_t idleHats() const { return hats.size(); }
    /// Drops every idle dragon, paint and hat (the Director's reset calls it).
    void clear();

private:
    H3_DragonPool();

    static void storeBreakAnimation();
    static engine::Sprite* makeHat();

    RefQueue<engine::Sprite> hats;
};
