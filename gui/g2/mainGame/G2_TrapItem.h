#pragma once

#include "engine/scene/Node.h"

/// A trap piece of game G2: its picture in a node of the piece's size whose anchor, the middle, is
/// its position.
class G2_TrapItem : public engine::Node {
public:
    static G2_TrapItem* create();
    bool init() override;

    const char* getTypeName() const override { return "G2_TrapItem"; }

private:
    G2_TrapItem() = default;
};
