/*
 * Scrolls children at a rate of their own by rewriting their positions just before drawing.
 * addChild() records a ratio and offset for a child, and visit() runs placeChildren() when a child
 * was added or this node has moved since the last placement, then lets Node draw the tree. Between
 * those moments the children's positions are left alone.
 */
#include "engine/scene/ParallaxNode.h"

#include <algorithm>

namespace engine {

ParallaxNode* ParallaxNode::create() {
    auto* node = new ParallaxNode();
    return autoreleasedIf(node, node->init());
}

void ParallaxNode::addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset) {
    Node::addChild(child, z);
    placements.push_back({child, ratio, offset});
    placed = false;
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    // Placements hold plain pointers, so the entry goes before Node may let go of the child.
    std::erase_if(placements, [child](const ChildPlacement& p) { return p.child == child; });
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    placements.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::placeChildren() {
    // Children live in this node's space, which has already moved by its position: take it back out.
    const Vec2& here = getPosition();
    for (const ChildPlacement& p : placements) {
        // With here.x 100, ratio 0.5 and offset 10 the child gets 10 + 50 - 100 = -40, which the
        // parent sees at 60 if this node is neither scaled nor rotated.
        p.child->setPosition(p.offset.x + here.x * p.ratio.x - here.x,
                             p.offset.y + here.y * p.ratio.y - here.y);
    }
    placedFor = here;
    placed = true;
}

void ParallaxNode::visit(DrawList& list, const AffineTransform& parentTransform, bool parentDirty,
                         uint8_t parentOpacity, const Color3B& parentColor) {
    if (!placed || !(getPosition() == placedFor)) {
        placeChildren();
    }
    Node::visit(list, parentTransform, parentDirty, parentOpacity, parentColor);
}

} // namespace engine
