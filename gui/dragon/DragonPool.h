#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/base/Vec2.h"
#include "engine/scene/Sprite.h"
#include "gui/base/RefQueue.h"
#include "gui/dragon/DragonBoard.h"

namespace engine {
class Action;
} // namespace engine

/// The idle dragons and paint splashes of a dragon game, one first-in-first-out list of each per
/// colour code (1 to 4). An object is either handed out (held by whoever took it, usually through a
/// parent) or idle here without a parent, never both. The lists have no upper bound. Main thread
/// only. DragonT is the game's dragon: `DragonT::create(color)` makes one, `fly()` starts its flight.
template <class DragonT> class DragonPool {
public:
    DragonPool(const DragonPool&) = delete;
    DragonPool& operator=(const DragonPool&) = delete;

    /// Makes idle dragons and paints until there are dragonsPerColor dragons and
    /// DragonBoard::kMostSplashes paints of every colour.
    void fill(size_t dragonsPerColor) {
        for (int color = 1; color <= DragonBoard::kColorCount; ++color) {
            RefQueue<DragonT>& idle = dragons[DragonBoard::colorSlot(color)];
            while (idle.size() < dragonsPerColor) {
                idle.push_back(DragonT::create(color));
            }
        }
        paints.fill();
    }
    /// The oldest idle dragon of colour (1 to 4), or a new one, running.
    DragonT* getDragon(int color) {
        DragonT* dragon = getDragonWithoutFly(color);
        dragon->fly();
        return dragon;
    }
    /// The same, standing still.
    DragonT* getDragonWithoutFly(int color) {
        return dragons[DragonBoard::colorSlot(color)].takeOldest([color] { return DragonT::create(color); });
    }
    /// Takes dragon back (the caller passes the dragon's own colour) and removes it from its parent.
    void returnDragon(DragonT* dragon, int color) { dragons[DragonBoard::colorSlot(color)].giveBack(dragon); }

    /// The oldest idle paint of colour, or a new one with the pool's paint anchor.
    engine::Sprite* getPaint(int color) { return paints.take(color); }
    /// Takes paint back, removes it from its parent and resets it to full opacity and scale 1.
    void returnPaint(engine::Sprite* paint, int color) { paints.giveBack(paint, color); }
    /// The splash of a paint from getPaint: made with the paint, it gives the paint back when over.
    engine::Action* getSplash(const engine::Sprite* paint) const { return paints.splashOf(paint); }

    /// How many of a colour are idle now.
    size_t idleDragons(int color) const { return dragons[DragonBoard::colorSlot(color)].size(); }
    size_t idlePaints(int color) const { return paints.idle(color); }

    /// Drops every idle dragon and paint. The Director's reset calls it, so that what a pool holds
    /// never depends on what ran before in the process.
    void clear() {
        for (RefQueue<DragonT>& idle : dragons) {
            idle.clear();
        }
        paints.clear();
    }

protected:
    /// The paints are "<folder>/<letter>.png", anchored at paintAnchor.
    DragonPool(std::string folder, const engine::Vec2& paintAnchor)
        : paints(std::move(folder), paintAnchor) {}
    ~DragonPool() = default;

private:
    std::array<RefQueue<DragonT>, DragonBoard::kColorCount> dragons;
    DragonBoard::Paints paints;
};
