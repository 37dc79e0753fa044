/*
 * Finds buttons by walking the scene tree and presses them by sending touches to the Director's
 * event dispatcher. Both searches share one walk and differ only in the test they pass to it. A
 * search yields a node, worldCentre turns a node into a point, and the touch functions work on
 * points alone.
 */
#include "bots/BotUtil.h"

#include <cassert>
#include <string>

#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

namespace {

// Not the mouse's or a script's touch (0), so a bot and a person can both touch the screen in one run.
constexpr int kTouchId = 7;

// Tests a node before its children, so a matching parent wins over a match below it. A hidden node
// ends the walk of its whole branch, and a button that fails the test still has its children
// searched.
template <typename Match> engine::MenuItemSprite* findVisibleButton(engine::Node* node, const Match& match) {
    if (!node->isVisible()) {
        return nullptr;
    }
    if (auto* button = dynamic_cast<engine::MenuItemSprite*>(node); button && match(*button)) {
        return button;
    }
    for (const auto& child : node->getChildren()) {
        if (engine::MenuItemSprite* found = findVisibleButton(child.get(), match)) {
            return found;
        }
    }
    return nullptr;
}

// Starts at the parent because findVisibleButton checks the node itself. The downward walk never
// looks above its root, so a hidden ancestor has to be caught here.
bool ancestorsVisible(const engine::Node* node) {
    for (const engine::Node* above = node->getParent(); above; above = above->getParent()) {
        if (!above->isVisible()) {
            return false;
        }
    }
    return true;
}

template <typename Match> engine::MenuItemSprite* findButton(engine::Node* root, const Match& match) {
    assert(root && "BotUtil: search below a node of the scene, not null");
    return ancestorsVisible(root) ? findVisibleButton(root, match) : nullptr;
}

} // namespace

engine::MenuItemSprite* BotUtil::findButtonByImage(engine::Node* root, std::string_view imagePath) {
    return findButton(root, [imagePath](const engine::MenuItemSprite& button) {
        // The cast gives null when the normal image is absent or is not a Sprite, and such a
        // button never matches.
        const auto* picture = dynamic_cast<const engine::Sprite*>(button.getNormalImage());
        return picture && picture->getImagePath() == imagePath;
    });
}

engine::MenuItemSprite* BotUtil::findButtonByText(engine::Node* root, std::string_view text) {
    return findButton(root, [text](const engine::MenuItemSprite& button) {
        // Looks at direct children only: a label nested deeper does not count, and the text must
        // be equal in full.
        for (const auto& child : button.getChildren()) {
            const auto* label = dynamic_cast<const engine::Label*>(child.get());
            if (label && label->getString() == text) {
                return true;
            }
        }
        return false;
    });
}

engine::Vec2 BotUtil::worldCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The middle is taken in the node's own coordinates, then converted: a 100 x 40 node gives
    // (50, 20) before its place in the world is applied.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void BotUtil::tapAt(const engine::Vec2& point) {
    touchDown(point);
    touchUp(point);
}

void BotUtil::touchDown(const engine::Vec2& point) {
    // Began and ended carry the same touch id, which marks them as one finger's touch.
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(kTouchId, point);
}

void BotUtil::touchUp(const engine::Vec2& point) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(kTouchId, point);
}

void BotUtil::tap(const engine::Node* node) {
    // Only the point is sent, not the node, so the dispatcher decides what receives the tap.
    tapAt(worldCentre(node));
}
