#pragma once

#include "engine/scene/Layer.h"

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
};
