#pragma once

namespace engine {
class Node;
class Touch;
} // namespace engine

/// Hit test of a touch against a node's own rectangle.
class CheckTouch {
public:
    /// Whether the touch lies in (0, 0)-(width, height) of the node's content, edges included, in
    /// the node's own space (so its position, anchor, scale and rotation and its parents' count).
    static bool checkTouch(engine::Node* node, engine::Touch* touch);
};
