#pragma once

#include <string>

namespace engine {
class Node;
}

/// The scene tree as JSON, for scripts and tests that look at what a player would see. Each node is
/// {"type", "name", "tag", "x", "y", "worldX", "worldY", "worldBox": [x, y, w, h], "anchorX",
/// "anchorY", "scaleX", "scaleY", "rotation", "z", "visible", "opacity", "width", "height", "text"
/// (labels), "image" (sprites), "children"}; "type" is the node's C++ class name without namespace.
class SceneTreeDump {
public:
    SceneTreeDump() = delete;

    /// {"frame": frame, "gold": gold, "scene": NODE}, NODE being null without a root.
    static std::string dump(const engine::Node* root, unsigned frame, int gold);
    /// The class name of node's dynamic type, without namespace.
    static std::string typeName(const engine::Node& node);
};
