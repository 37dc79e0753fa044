#pragma once

#include <string_view>

#include "engine/base/Vec2.h"

namespace engine {
class MenuItemSprite;
class Node;
} // namespace engine

/// What every bot does the way a person would: looks for a button on the screen, and taps or holds
/// the middle of a node, or a point, through the engine's event dispatcher.
class BotUtil {
public:
    BotUtil() = delete;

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
    /// The bot's finger goes down at point, or lifts at point, dispatched at once; for holds that
    /// last frames. A touch that goes down must be lifted before the next one goes down.
    static void touchDown(const engine::Vec2& point);
    static void touchUp(const engine::Vec2& point);
};
