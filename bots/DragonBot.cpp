/*
 * Plays by reading the view's state before each frame. When idle it looks for a button that begins
 * a game; while playing it taps the middle of the dragon that nextDragon picks, no more often than
 * the tap interval.
 */
#include "bots/DragonBot.h"

#include "bots/BotUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/dragon/Dragon.h"
#include "gui/dragon/DragonMainGame.h"

DragonBot::DragonBot(DragonMainGame* mainView, float tapSeconds) : view(mainView), tapInterval(tapSeconds) {}

BotResult DragonBot::getResult() const {
    return {view->getTotalScore(), games, 0};
}

void DragonBot::beforeFrame(float dt) {
    // Idle covers both the start screen and the end screen, so the start button is looked for
    // first and the end layer only without it.
    if (view->getGameState() == DragonMainGame::kIdle) {
        if (engine::MenuItemSprite* startBtn = BotUtil::findButtonByText(view, "START GAME")) {
            ++games;
            BotUtil::tap(startBtn);
        } else if (view->getEndGameLayer()->isVisible()) {
            if (engine::MenuItemSprite* close =
                    BotUtil::findButtonByImage(view->getEndGameLayer(), "common/close.png")) {
                ++games;
                BotUtil::tap(close);
            }
        }
        return;
    }
    sinceTap += dt;
    if (view->getGameState() == DragonMainGame::kPlaying && sinceTap >= tapInterval) {
        // Restarted even when there is no dragon to tap, so a null from nextDragon costs a full
        // interval of waiting.
        sinceTap = 0.0f;
        if (const Dragon* dragon = nextDragon()) {
            const engine::Rect box = dragon->getDragonRect();
            ++taps;
            BotUtil::tapAt({box.getMidX(), box.getMidY()});
        }
    }
}
