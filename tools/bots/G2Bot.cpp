/*
 * Plays game G2 one frame at a time by sending touches through the event dispatcher. Each frame
 * goes to one of three branches: tap the start button, note the score and tap the end screen's
 * close button, or play on. In play it waits for the character to land, works out which side the
 * path continues on and taps that side's button, straying on purpose at a set rate. The game's
 * state is read from the view and the G2_GameLogic singleton; the bot keeps only its timers and
 * tallies.
 */
#include "tools/bots/G2Bot.h"

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BasePreGame.h"
#include "gui/g2/mainGame/G2_Character.h"
#include "gui/g2/mainGame/G2_GameLogic.h"
#include "gui/g2/mainGame/G2_MainGameView.h"

namespace {

constexpr float kLandingPause = 0.05f; // seconds a person waits after the character has landed
constexpr int kTouchId = 12;

bool isStartButton(engine::MenuItemSprite* button) {
    for (const auto& child : button->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (label && label->getString() == "START GAME") {
            return true;
        }
    }
    return false;
}

// The cast gives null when the item has no normal image or one that is not a sprite, and such an
// item does not match.
bool isCloseButton(engine::MenuItemSprite* button) {
    auto* picture = dynamic_cast<engine::Sprite*>(button->getNormalImage());
    return picture && picture->getImagePath() == "common/close.png";
}

} // namespace

G2Bot::G2Bot(G2_MainGameView* view, int trapEvery) : view(view), trapEvery(trapEvery) {}

void G2Bot::beforeFrame(float dt) {
    if (BasePreGame* start = view->getPreGameLayer()) {
        if (engine::MenuItemSprite* button = findButton(start, isStartButton)) {
            ++games;
            tapNode(button);
        }
        // Returns even when no button was found, so nothing is played while the start layer
        // exists.
        return;
    }
    BaseEndGame* end = view->getEndGameLayer();
    if (end->isVisible()) {
        // The end screen stays up over several frames; endSeen lets only the first of them record
        // the score. That happens before the close button is tapped, ahead of whatever the restart
        // does to the game info.
        if (!endSeen) {
            endSeen = true;
            finalScores.push_back(G2_GameLogic::getInstance()->getGameInfo()->score);
        }
        if (engine::MenuItemSprite* button = findButton(end, isCloseButton)) {
            ++games;
            endSeen = false;
            sinceLanding = 0.0f;
            tapNode(button);
        }
        return;
    }
    play(dt);
}

void G2Bot::play(float dt) {
    if (view->getCharacter()->isJumping()) {
        // Zeroed on every frame of the jump, so the pause is counted from the landing and not from
        // the tap.
        sinceLanding = 0.0f;
        return;
    }
    sinceLanding += dt;
    if (sinceLanding < kLandingPause) {
        return;
    }
    const G2_GameLogic* logic = G2_GameLogic::getInstance();
    bool toLeft = pathIsLeft();
    // With trapEvery 3 and two jumps made, (2 + 1) % 3 is 0, so the third jump strays, then the
    // sixth. Zero or less turns straying off, and testing that first keeps the modulo from
    // dividing by zero.
    const bool astray = trapEvery > 0 && (jumps + 1) % trapEvery == 0;
    // The side is switched only if the logic's check for the opposite jump passes; otherwise this
    // jump keeps to the path.
    if (astray && (toLeft ? logic->checkJumpRight() : logic->checkJumpLeft())) {
        toLeft = !toLeft;
    }
    sinceLanding = 0.0f;
    ++jumps;
    tapNode(toLeft ? view->getLeftBtn() : view->getRightBtn());
}

// Compares where a left jump would land with the index of the ground on the next line. From index
// 3 on an EVENT line a left jump lands on 2, on any other line on 3; the answer is yes if lines[1]
// has its ground there. With fewer than two lines there is nothing to compare and the answer is
// right.
bool G2Bot::pathIsLeft() const {
    const G2_GameLogic* logic = G2_GameLogic::getInstance();
    const std::vector<st_G2_Line> lines = logic->getLines();
    if (lines.size() < 2) {
        return false;
    }
    const int path = logic->getIdxGroundAtLine(lines[1]);
    const int here = logic->getCurIdx();
    const int leftLanding = lines[0].type == st_G2_Line::EVENT ? here - 1 : here;
    return leftLanding == path;
}

void G2Bot::tapNode(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

void G2Bot::tapAt(const engine::Vec2& point) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(kTouchId, point);
    dispatcher->dispatchTouchEnded(kTouchId, point);
}

// Depth first: a child is tested before its own descendants, and root itself is not tested.
engine::MenuItemSprite* G2Bot::findButton(engine::Node* root,
                                          bool (*matches)(engine::MenuItemSprite*)) const {
    for (const auto& child : root->getChildren()) {
        auto* button = dynamic_cast<engine::MenuItemSprite*>(child.get());
        if (button && matches(button)) {
            return button;
        }
        if (engine::MenuItemSprite* found = findButton(child.get(), matches)) {
            return found;
        }
    }
    return nullptr;
}
