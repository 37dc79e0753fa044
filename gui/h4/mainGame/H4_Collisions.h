#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"

class H4_WaveSpawner;

/// The figure against what the waves brought, once a frame. The lists are walked from the oldest;
/// what a walk passes over below the figure's retire line leaves play on the way, and a walk stops at
/// the first thing that touches, so what comes after it waits for a later frame.
class H4_Collisions {
public:
    /// What killed the figure.
    enum class Hit { Nothing, Cot, Archer, Arrow, Bird, Squirrel };

    /// The figure as the tests see it in one frame.
    struct Figure {
        std::optional<engine::Rect> box; // for its pose; none while dead or before the start
        engine::Rect body;               // what an arrow hits, whatever the pose
        bool clinging = false;           // on a wall, where the arrows, birds and squirrels reach it
        float retireLine = 0.0f;         // things passed over below this height leave play
    };

    static constexpr size_t kNoHit = static_cast<size_t>(-1);

    /// Whether there is a box and it meets other; rectangles that only touch meet.
    static bool hits(const std::optional<engine::Rect>& box, const engine::Rect& other);
    /// What kills on a cot whose top left corner is at topLeft: a thin strip along its top edge,
    /// reaching a little past it on the left.
    static engine::Rect cotStrip(const engine::Vec2& topLeft, const engine::Size& size);

    /// Walks list in order and returns the index of the first element that touches() accepts.
    /// Elements passed over that lie below line are given back and taken off the list, without
    /// skipping the one after them. kNoHit when nothing touches.
    template <typename T, typename Touches, typename GiveBack>
    static size_t firstHit(std::vector<engine::RefPtr<T>>& list, float line, Touches touches,
                           GiveBack giveBack) {
        for (size_t i = 0; i < list.size();) {
            T* item = list[i].get();
            if (touches(item)) {
                return i;
            }
            if (item->getPositionY() < line) {
                giveBack(item);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        return kNoHit;
    }

    /// Works on the lists of waves, which outlives it.
    explicit H4_Collisions(H4_WaveSpawner& spawner) : waves(spawner) {}

    /// The first thing that kills the figure: a cot, else an archer's body, else (only while it
    /// clings) an arrow, a bird or a squirrel. Nothing is tested further once one touches.
    Hit findDeadlyHit(const Figure& figure) const;
    /// Gives back the first ball the figure's box touches; whether there was one.
    bool takeBall(const Figure& figure) const;

private:
    Hit findWallHit(const Figure& figure) const;

    H4_WaveSpawner& waves;
};
