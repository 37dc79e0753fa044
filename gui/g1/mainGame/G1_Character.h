#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class JumpTo;
} // namespace engine

/// The player's character of game G1: one picture whose bottom-left corner is the layer's position.
class G1_Character : public engine::Layer {
public:
    static G1_Character* create();
    bool init() override;

    /// Shows the character and jumps it to the cell the rules hold, dropping any running move.
    void updatePosition();

    const char* getTypeName() const override { return "G1_Character"; }

private:
    G1_Character() = default;

    // One jump for every move, sent to a new cell each time, so that a jump allocates nothing.
    engine::RefPtr<engine::JumpTo> hop;
    engine::RefPtr<engine::Action> jump;
};
