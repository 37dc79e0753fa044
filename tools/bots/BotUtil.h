#pragma once

#include <string_view>

#include "engine/base/Vec2.h"

namespace engine {
class MenuItemSprite;
class Node;
} // namespace engine

/// What every bot does the way a person would: looks for a button on the screen and taps the middle
/// of a node, or a point, through the engine's event dispatcher.
class BotUtil {
public:
    BotUtil() = delete;

    /// The touch id of every bot tap: not the mouse's or a script's (0), so a bot and a person can
    /// both touch the screen in one run.
    static constexpr int kTouchId = 7;

    /// The first menu item at or below root, depth first in child order, whose normal image shows the
    /// asset imagePath; null when there is none. Only items that are drawn count: one that is hidden,
    /// or below a hidden node (root's ancestors included), is skipped.
    static engine::MenuItemSprite* findButtonByImage(engine::Node* root, std::string_view imagePath);
    /// As findButtonByImage, for an item with a label of its own that reads text.
    static engine::MenuItemSprite* findButtonByText(engine::Node* root, std::string_view text);

    /// The world position of the middle of node's content rectangle, in points.
    static engine::Vec2 worldCentre(const engine::Node* node);

    /// A touch that begins and ends at point (world, in points), dispatched at once.
    static void tapAt(const engine::Vec2& point);
    /// tapAt the world centre of node.
    static void tap(const engine::Node* node);
};
