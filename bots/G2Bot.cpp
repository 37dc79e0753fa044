/*
 * Follows the path by comparing where a left jump would land with the path piece of the next line,
 * and presses the matching button. Start and end screens are handled first, through rounds. An
 * optional period makes some jumps go the other way.
 */
#include "bots/G2Bot.h"

#include "bots/BotUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/g2/mainGame/G2_Character.h"
#include "gui/g2/mainGame/G2_GameLogic.h"
#include "gui/g2/mainGame/G2_MainGameView.h"

namespace {

constexpr float kLandingPause = 0.05f; // seconds a person waits after the character has landed

} // namespace

G2Bot::G2Bot(G2_MainGameView* mainView, int trapPeriod)
    : view(mainView), rounds(mainView), trapEvery(trapPeriod) {}

BotResult G2Bot::getResult() const {
    return {G2_GameLogic::getInstance()->getGameInfo()->score, rounds.getGames(), 0};
}

void G2Bot::beforeFrame(float dt) {
    if (rounds.pressStart("START GAME")) {
        return;
    }
    if (rounds.atEnd(G2_GameLogic::getInstance()->getGameInfo()->score, dt)) {
        if (engine::MenuItemSprite* button =
                BotUtil::findButtonByImage(view->getEndGameLayer(), "common/close.png")) {
            sinceLanding = 0.0f;
            rounds.restartWith(button);
        }
        return;
    }
    play(dt);
}

void G2Bot::play(float dt) {
    if (view->getCharacter()->isJumping()) {
        // Held at zero during the jump, so the pause is counted from the landing however long the
        // jump lasts.
        sinceLanding = 0.0f;
        return;
    }
    sinceLanding += dt;
    if (sinceLanding < kLandingPause) {
        return;
    }
    const G2_GameLogic* logic = G2_GameLogic::getInstance();
    bool toLeft = pathIsLeft();
    // Tests the number of the jump about to be made: with trapEvery 3 and two jumps done, the
    // third goes astray. Checking for above 0 first also keeps the remainder from dividing by
    // zero.
    const bool astray = trapEvery > 0 && (jumps + 1) % trapEvery == 0;
    // If the logic forbids the other direction, the bot keeps to the path.
    if (astray && (toLeft ? logic->checkJumpRight() : logic->checkJumpLeft())) {
        toLeft = !toLeft;
    }
    sinceLanding = 0.0f;
    ++jumps;
    BotUtil::tap(toLeft ? view->getLeftBtn() : view->getRightBtn());
}

bool G2Bot::pathIsLeft() const {
    const G2_GameLogic* logic = G2_GameLogic::getInstance();
    const std::vector<st_G2_Line>& lines = logic->getLines();
    if (lines.size() < 2) {
        return false;
    }
    const int path = logic->getIdxGroundAtLine(lines[1]);
    const int here = logic->getCurIdx();
    // From an EVENT line a left jump lowers the index by one; from other lines it keeps it. At
    // index 3, left lands on 2 or on 3 respectively.
    const int leftLanding = lines[0].type == st_G2_Line::EVENT ? here - 1 : here;
    return leftLanding == path;
}
