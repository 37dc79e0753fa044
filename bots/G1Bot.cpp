/*
 * Walks the board greedily, one tile per jump, towards the item that needs the fewest jumps. Each
 * frame first goes to the start and end screens through rounds, and play runs only when neither
 * claims it. The target is chosen anew for each jump, so items that appear or vanish on the way
 * are taken into account.
 */
#include "bots/G1Bot.h"

#include <algorithm>
#include <cstdlib>

#include "bots/BotUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/g1/mainGame/G1_Constants.h"
#include "gui/g1/mainGame/G1_GroundItem.h"
#include "gui/g1/mainGame/G1_MainGameView.h"
#include "gui/g1/mainGame/GameLogic.h"

namespace {

constexpr float kLandingPause = 0.05f; // seconds a person waits after the character has landed
// Timed from the tap, not from the landing, so it must cover the whole jump as well as the pause.
constexpr float kJumpInterval = g1::kJumpTime + kLandingPause;
constexpr float kTileTapHeight = 30.0f; // points above a tile's bottom edge, on its picture

// Gives -1, 0 or 1, the step to take along one axis.
int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

G1Bot::G1Bot(G1_MainGameView* mainView) : view(mainView), rounds(mainView) {}

BotResult G1Bot::getResult() const {
    return {GameLogic::getInstance()->getGameInfo()->score, rounds.getGames(), 0};
}

void G1Bot::beforeFrame(float dt) {
    if (rounds.pressStart("Start")) {
        return;
    }
    if (rounds.atEnd(GameLogic::getInstance()->getGameInfo()->score, dt)) {
        if (engine::MenuItemSprite* button = BotUtil::findButtonByText(view->getEndGameLayer(), "Restart")) {
            // Makes the first jump of the new game wait a full interval too.
            sinceJump = 0.0f;
            rounds.restartWith(button);
        }
        return;
    }
    play(dt);
}

void G1Bot::play(float dt) {
    sinceJump += dt;
    if (sinceJump < kJumpInterval) {
        return;
    }
    const GameLogic* logic = GameLogic::getInstance();
    const int column = logic->getColumn();
    const int row = logic->getRow();
    const st_G1_ItemInfo* nearest = nullptr;
    int nearestSteps = 0;
    for (const st_G1_ItemInfo& item : logic->getItems()) {
        // A diagonal jump covers a column and a row at once, so the larger difference is the
        // number of jumps. From column 1, row 1 to column 3, row 2 that is max(2, 1) = 2.
        const int steps =
            std::max(std::abs(item.cell % g1::kColumns - column), std::abs(item.cell / g1::kColumns - row));
        // On a tie the earlier item in the list stays chosen.
        if (!nearest || steps < nearestSteps) {
            nearest = &item;
            nearestSteps = steps;
        }
    }
    if (!nearest) {
        return;
    }
    // Moves at most one cell along each axis: in the example above, first to column 2, row 2, then
    // to column 3, row 2.
    const int toColumn = column + sign(nearest->cell % g1::kColumns - column);
    const int toRow = row + sign(nearest->cell / g1::kColumns - row);
    G1_GroundItem* tile = view->getGroundById(GameLogic::convertToIdx(toColumn, toRow));
    if (!tile) {
        // The timer is left running, so the next frame tries again at once.
        return;
    }
    sinceJump = 0.0f;
    ++jumps;
    BotUtil::tapAt(tile->convertToWorldSpace({tile->getContentSize().width / 2, kTileTapHeight}));
}
