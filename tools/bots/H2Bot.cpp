/*
 * Plays game H2 by tapping dragons on the board at a fixed interval. The view's game state steers
 * each frame: when idle the bot looks for the start button and then for the end screen's close
 * button, and when playing it picks a cell by colour and taps the middle of its dragon. Every tap,
 * on a button or on a dragon, ends in tapAt, which sends a whole touch through the dispatcher.
 */
#include "tools/bots/H2Bot.h"

#include <algorithm>

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h2/mainGame/H2_Dragon.h"
#include "gui/h2/mainGame/H2_MainGameView.h"

namespace {

constexpr int kTouchId = 6;

/// The first visible menu item below node whose label or image matches.
engine::MenuItemSprite* findItem(engine::Node* node, const char* text, const char* image) {
    // A hidden node cuts off everything below it, so a button inside a hidden layer is not found
    // even if its own flag says visible.
    if (!node->isVisible()) {
        return nullptr;
    }
    if (auto* item = dynamic_cast<engine::MenuItemSprite*>(node)) {
        auto* sprite = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        // A null image or text switches its test off, so a caller searches by one and passes null
        // for the other.
        if (image && sprite && sprite->getImagePath() == image) {
            return item;
        }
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

H2Bot::H2Bot(H2_MainGameView* view, float tapInterval) : view(view), tapInterval(tapInterval) {}

void H2Bot::beforeFrame(float dt) {
    if (view->getGameState() == H2_MainGameView::kIdle) {
        // Idle covers both the start and the end screen. The start button is tried first; the end
        // layer is searched only when there is none.
        if (engine::MenuItemSprite* startBtn = findItem(view, "START GAME", nullptr)) {
            ++games;
            tapNode(startBtn);
        } else if (view->getEndGameLayer()->isVisible()) {
            if (engine::MenuItemSprite* close =
                    findItem(view->getEndGameLayer(), nullptr, "common/close.png")) {
                ++games;
                tapNode(close);
            }
        }
        return;
    }
    // Time adds up in every state but idle, yet a tap needs kPlaying. Waiting in another state
    // counts towards the interval.
    sinceTap += dt;
    if (view->getGameState() == H2_MainGameView::kPlaying && sinceTap >= tapInterval) {
        sinceTap = 0.0f;
        play();
    }
}

void H2Bot::play() {
    const auto& board = view->getBoard();
    if (board.empty()) {
        return;
    }
    // The first cell's colour is the reference and the first cell that differs from it is tapped:
    // for colours 3, 3, 5, 3 that is the third. If all are equal the front cell is taken, which
    // exists because an empty board has already returned.
    const int first = board.front().color;
    const auto odd =
        std::find_if(board.begin(), board.end(), [first](const auto& cell) { return cell.color != first; });
    const auto& cell = odd == board.end() ? board.front() : *odd;
    const engine::Rect box = cell.dragon->getDragonRect();
    ++taps;
    // The dragon's rectangle is used as world coordinates as it stands, while tapNode has to
    // convert from the node's own space.
    tapAt({box.getMidX(), box.getMidY()});
}

void H2Bot::tapNode(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

void H2Bot::tapAt(const engine::Vec2& point) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(kTouchId, point);
    dispatcher->dispatchTouchEnded(kTouchId, point);
}
