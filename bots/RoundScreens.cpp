/*
 * Tracks the rounds of a game by its start and end screens. A bot asks pressStart, then atEnd,
 * each frame, and plays only when both are false; a restart re-arms the end screen's bookkeeping.
 */
#include "bots/RoundScreens.h"

#include "bots/BotUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BaseMainGame.h"
#include "gui/base/BasePreGame.h"

namespace {

// Rounds of an hour's play and more, so that noting a score allocates nothing in a long run.
constexpr size_t kScoresReserved = 1024;

} // namespace

RoundScreens::RoundScreens(BaseMainGame* mainView) : view(mainView) {
    finalScores.reserve(kScoresReserved);
}

bool RoundScreens::pressStart(const char* startText) {
    BasePreGame* start = view->getPreGameLayer();
    // A null layer means the start screen is gone.
    if (!start) {
        return false;
    }
    if (engine::MenuItemSprite* button = BotUtil::findButtonByText(start, startText)) {
        begun();
        BotUtil::tap(button);
    }
    return true;
}

bool RoundScreens::atEnd(int score, float dt) {
    if (!view->getEndGameLayer()->isVisible()) {
        return false;
    }
    // The score is noted once per round, however many frames the end screen stays.
    if (!endSeen) {
        endSeen = true;
        timeAtEnd = 0.0f;
        finalScores.push_back(score);
    }
    timeAtEnd += dt;
    return true;
}

void RoundScreens::restartWith(engine::Node* control) {
    if (control) {
        begun();
        BotUtil::tap(control);
    }
}

void RoundScreens::restartAt(const engine::Vec2& point) {
    begun();
    BotUtil::tapAt(point);
}

void RoundScreens::begun() {
    ++games;
    // Lets the next end screen note its score and start its clock from 0.
    endSeen = false;
}
