#include "bots/G4Bot.h"

#include "bots/BotUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/g4/mainGame/G4_Character.h"
#include "gui/g4/mainGame/G4_Constants.h"
#include "gui/g4/mainGame/G4_GameLogic.h"
#include "gui/g4/mainGame/G4_MainGameView.h"

namespace {

constexpr float kLandingPause = 0.05f; // seconds a person waits after the runner has landed
constexpr float kActionInterval = g4::kHopTime + kLandingPause;
constexpr float kEndPause = 1.0f;       // seconds a person looks at the end screen
constexpr float kTouchHeight = 0.5f;    // of the screen's height: clear of every button
constexpr float kRestartHeight = 0.05f; // of the screen's height: below the end panel

} // namespace

G4Bot::G4Bot(G4_MainGameView* mainView) : view(mainView), rounds(mainView) {}

BotResult G4Bot::getResult() const {
    return {G4_GameLogic::getInstance()->getScore(), rounds.getGames(), falls};
}

void G4Bot::beforeFrame(float dt) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (rounds.pressStart("START GAME")) {
        return;
    }
    if (rounds.atEnd(G4_GameLogic::getInstance()->getScore(), dt)) {
        if (rounds.getTimeAtEnd() >= kEndPause) {
            sinceAction = 0.0f;
            rounds.restartAt({visible.width / 2, visible.height * kRestartHeight});
        }
        return;
    }
    play(dt);
}

void G4Bot::play(float dt) {
    const bool fallen = view->getRunner()->isFallen();
    if (fallen && !fallSeen) {
        ++falls;
    }
    fallSeen = fallen;
    sinceAction += dt;
    if (fallen || sinceAction < kActionInterval) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const auto& row = G4_GameLogic::getInstance()->getGrounds();
    sinceAction = 0.0f;
    const bool gapAhead = row.size() > 1 && row[1].type == st_G4_Ground::GAP;
    const bool gapTwoAhead = row.size() > 2 && row[2].type == st_G4_Ground::GAP;
    const bool fall =
        fallEvery > 0 && (jumps + doubleJumps + 1) % fallEvery == 0 && (gapAhead || gapTwoAhead);
    // Two gaps never stand side by side, so when the place two ahead is a gap the next one is ground.
    if (fall ? gapTwoAhead : row.size() > 2 && !gapTwoAhead) {
        ++doubleJumps;
        BotUtil::tapAt({visible.width / 4, visible.height * kTouchHeight});
    } else {
        ++jumps;
        BotUtil::tapAt({visible.width * 3 / 4, visible.height * kTouchHeight});
    }
}
