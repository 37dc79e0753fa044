/*
 * Plays game H3 by tapping, at a fixed interval, the first dragon that can still be worked on.
 * While the game is idle it looks for a button that begins a game, on the start screen or the end
 * screen; while it is playing it searches the board in order. Button taps and dragon taps share
 * tapAt, so both reach the game as a touch that begins and ends within one call.
 */
#include "tools/bots/H3Bot.h"

#include <algorithm>

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h3/mainGame/H3_Constants.h"
#include "gui/h3/mainGame/H3_Dragon.h"
#include "gui/h3/mainGame/H3_MainGameView.h"

namespace {

constexpr int kTouchId = 7;

/// The first visible menu item below node whose label or image matches.
engine::MenuItemSprite* findItem(engine::Node* node, const char* text, const char* image) {
    // Checked before the node itself is tested, so neither a hidden button nor any descendant of a
    // hidden node can match.
    if (!node->isVisible()) {
        return nullptr;
    }
    if (auto* item = dynamic_cast<engine::MenuItemSprite*>(node)) {
        auto* sprite = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        if (image && sprite && sprite->getImagePath() == image) {
            return item;
        }
        // The label has to be a direct child of the item; text nested deeper does not identify it.
        for (const auto& child : item->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            if (text && label && label->getString() == text) {
                return item;
            }
        }
    }
    for (const auto& child : node->getChildren()) {
        if (engine::MenuItemSprite* found = findItem(child.get(), text, image)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

H3Bot::H3Bot(H3_MainGameView* view, float tapInterval) : view(view), tapInterval(tapInterval) {}

void H3Bot::beforeFrame(float dt) {
    if (view->getGameState() == H3_MainGameView::kIdle) {
        if (engine::MenuItemSprite* startBtn = findItem(view, "START GAME", nullptr)) {
            ++games;
            tapNode(startBtn);
        } else if (view->getEndGameLayer()->isVisible()) {
            // The search starts at the end layer, so a close button elsewhere in the view is not
            // picked up.
            if (engine::MenuItemSprite* close =
                    findItem(view->getEndGameLayer(), nullptr, "common/close.png")) {
                ++games;
                tapNode(close);
            }
        }
        return;
    }
    sinceTap += dt;
    if (view->getGameState() == H3_MainGameView::kPlaying && sinceTap >= tapInterval) {
        // Reset before play looks at the board: if no dragon qualifies, the next try comes a full
        // tapInterval later.
        sinceTap = 0.0f;
        play();
    }
}

void H3Bot::play() {
    const auto& board = view->getBoard();
    // onBoard is tested first, so the dragon pointer is followed only for cells on the board. A
    // dragon whose hat is breaking is passed over, which sends the next tap to another one while
    // that state lasts.
    const auto cell = std::find_if(board.begin(), board.end(), [](const auto& c) {
        return c.onBoard && c.dragon->getHatState() != h3::kHatBreaking;
    });
    if (cell == board.end()) {
        return;
    }
    const engine::Rect box = cell->dragon->getDragonRect();
    ++taps;
    tapAt({box.getMidX(), box.getMidY()});
}

void H3Bot::tapNode(engine::Node* node) {
    // The centre is taken in the node's own space and then converted, so the node's place in the
    // tree is accounted for.
    const engine::Size& size = node->getContentSize();
    tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

void H3Bot::tapAt(const engine::Vec2& point) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(kTouchId, point);
    dispatcher->dispatchTouchEnded(kTouchId, point);
}
