#pragma once

#include <array>
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "gui/g2/mainGame/G2_Constants.h"

namespace engine {
class Action;
class MoveTo;
} // namespace engine

/// A cloud of game G2 crossing the sky, made once and flown again and again: it keeps a crossing for
/// every drift length it can be given. Its anchor is the bottom-left corner.
class G2_Cloud : public engine::Sprite {
public:
    /// landed is called with the cloud at each crossing's end, from the frame's action step.
    static G2_Cloud* create(std::function<void(G2_Cloud*)> landed);
    bool init(std::function<void(G2_Cloud*)> landed);

    /// Starts a crossing from where the cloud stands to destination that lasts kCloudDriftMin plus
    /// extraSeconds (0 to kCloudDriftSpread - 1) seconds.
    void fly(int extraSeconds, const engine::Vec2& destination);

    const char* getTypeName() const override { return "G2_Cloud"; }

private:
    using engine::Sprite::init;

    G2_Cloud() = default;

    std::array<engine::RefPtr<engine::MoveTo>, g2::kCloudDriftSpread> moves;     // by extra seconds
    std::array<engine::RefPtr<engine::Action>, g2::kCloudDriftSpread> crossings; // a move, then landed
    std::function<void(G2_Cloud*)> landed;
};
