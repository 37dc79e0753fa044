#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// Moves its children at their own rates: a child sits at offset + (this node's position x ratio)
/// in the parent's space, whatever this node's own displacement.
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    /// Takes a reference to child. ratio scales this node's position per axis; offset is fixed.
    void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(DrawList& list, const AffineTransform& parentTransform, bool parentDirty,
               uint8_t parentOpacity, const Color3B& parentColor) override;
    const char* getTypeName() const override { return "ParallaxNode"; }

protected:
    ParallaxNode() = default;

private:
    struct ChildPlacement {
        Node* child;
        Vec2 ratio;
        Vec2 offset;
    };

    void placeChildren();

    std::vector<ChildPlacement> placements;
    Vec2 placedFor;
    bool placed = false;
};

} // namespace engine
