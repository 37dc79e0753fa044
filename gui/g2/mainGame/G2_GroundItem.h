#pragma once

#include "engine/scene/Node.h"
#include "gui/g2/mainGame/st_G2_Ground.h"

namespace engine {
class Sprite;
}

/// A safe piece of game G2 (a path or a plain piece): its picture, and a clock standing on it when
/// the piece carries one. A node of the piece's size whose anchor, the middle, is its position.
class G2_GroundItem : public engine::Node {
public:
    static G2_GroundItem* create();
    bool init() override;

    /// Shows the clock for a clock, hides it for none.
    void setItem(st_G2_Ground::ItemType item);
    /// The clock leaves the piece: it is hidden.
    void collectItem();

    /// The clock picture, a child of the piece's picture.
    engine::Sprite* getClock() const { return clock; }

    const char* getTypeName() const override { return "G2_GroundItem"; }

private:
    G2_GroundItem() = default;

    engine::Sprite* clock = nullptr; // child of the piece's picture
};
