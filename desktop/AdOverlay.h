#pragma once

#include <set>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/director/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/scene/Node.h"

/// What the desktop shows where the phone would show an advertisement: a plain dimmed panel saying
/// so, over the game, closed by a click. It is the host's, not the game's: it lives outside the scene
/// and the game never sees the touches that close it.
class AdOverlay {
public:
    static constexpr const char* kMessage = "An advertisement would be shown here";
    static constexpr const char* kHint = "Click to close";

    void show();
    void hide();
    bool isShown() const { return panel != nullptr; }

    /// Takes a touch before the game does. True when the overlay used it: touches that begin while
    /// it is shown are its own, and the end of one closes it. A touch that began in the game before
    /// the overlay came up goes on to the game.
    bool filterTouch(engine::TouchPhase phase, int id);

    /// The overlay's drawing for this frame (empty while hidden).
    const engine::DrawList& draw();

private:
    engine::RefPtr<engine::Node> panel;
    engine::DrawList list;
    std::set<int> ownTouches;
};
