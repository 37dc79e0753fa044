/*
 * Plays game G4 by tapping the left part of the screen for a double jump and the right part for a
 * single one. Each frame either taps the start button, waits out the end screen and taps to
 * restart, or hands over to play, which paces the jumps with a timer and looks two places ahead in
 * the logic's row of grounds. Falls, jumps, games and final scores are tallied on the way.
 */
#include "tools/bots/G4Bot.h"

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BasePreGame.h"
#include "gui/g4/mainGame/G4_Character.h"
#include "gui/g4/mainGame/G4_Constants.h"
#include "gui/g4/mainGame/G4_GameLogic.h"
#include "gui/g4/mainGame/G4_MainGameView.h"

namespace {

constexpr float kLandingPause = 0.05f; // seconds a person waits after the runner has landed
// The timer starts at the tap, so the interval has to cover the hop itself as well as the pause
// after it.
constexpr float kActionInterval = g4::kHopTime + kLandingPause;
constexpr float kEndPause = 1.0f;       // seconds a person looks at the end screen
constexpr float kTouchHeight = 0.5f;    // of the screen's height: clear of every button
constexpr float kRestartHeight = 0.05f; // of the screen's height: below the end panel
constexpr int kTouchId = 14;

// Looks for the label and returns the node that directly holds it. If that parent is not a menu
// item the search goes on, so a plain caption with the same text is passed over.
engine::MenuItemSprite* findButton(engine::Node* root, const char* text) {
    for (const auto& child : root->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->getString() == text) {
            if (auto* button = dynamic_cast<engine::MenuItemSprite*>(root)) {
                return button;
            }
        }
        if (engine::MenuItemSprite* found = findButton(child.get(), text)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

G4Bot::G4Bot(G4_MainGameView* view) : view(view) {}

void G4Bot::beforeFrame(float dt) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (BasePreGame* start = view->getPreGameLayer()) {
        if (engine::MenuItemSprite* button = findButton(start, "START GAME")) {
            ++games;
            const engine::Size& size = button->getContentSize();
            tapAt(button->convertToWorldSpace({size.width / 2, size.height / 2}));
        }
        return;
    }
    if (view->getEndGameLayer()->isVisible()) {
        // First frame of the end screen: restarts the wait and records the score once.
        if (!endSeen) {
            endSeen = true;
            sinceEnd = 0.0f;
            finalScores.push_back(G4_GameLogic::getInstance()->getScore());
        }
        sinceEnd += dt;
        if (sinceEnd >= kEndPause) {
            ++games;
            endSeen = false;
            sinceAction = 0.0f;
            // The restart is a tap on a bare point in the middle of the width, not on a button
            // that has to be found.
            tapAt({visible.width / 2, visible.height * kRestartHeight});
        }
        return;
    }
    play(dt);
}

void G4Bot::play(float dt) {
    const bool fallen = view->getRunner()->isFallen();
    // Counts the change from standing to fallen, so a fall that lasts many frames adds one.
    if (fallen && !fallSeen) {
        ++falls;
    }
    fallSeen = fallen;
    // Time runs on while the runner is down, so once the interval is over the bot acts on the
    // first frame it is up again.
    sinceAction += dt;
    if (fallen || sinceAction < kActionInterval) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const auto& row = G4_GameLogic::getInstance()->getGrounds();
    sinceAction = 0.0f;
    // Two gaps never stand side by side, so when the place two ahead is a gap the next one is ground.
    if (row.size() > 2 && row[2].type != st_G4_Ground::GAP) {
        ++doubleJumps;
        // A quarter of the width is in the left half: on a screen 800 wide the tap is at x = 200,
        // and the single jump's below is at x = 600.
        tapAt({visible.width / 4, visible.height * kTouchHeight});
    } else {
        // Taken when the place two ahead is a gap, and also when the row has no third entry to
        // look at.
        ++jumps;
        tapAt({visible.width * 3 / 4, visible.height * kTouchHeight});
    }
}

void G4Bot::tapAt(const engine::Vec2& point) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(kTouchId, point);
    dispatcher->dispatchTouchEnded(kTouchId, point);
}
