#include "bots/H3Bot.h"

#include <algorithm>

#include "bots/BotUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h3/mainGame/H3_Constants.h"
#include "gui/h3/mainGame/H3_Dragon.h"
#include "gui/h3/mainGame/H3_MainGameView.h"

H3Bot::H3Bot(H3_MainGameView* view, float tapInterval) : view(view), tapInterval(tapInterval) {}

BotResult H3Bot::getResult() const {
    return {view->getTotalScore(), games, 0};
}

void H3Bot::beforeFrame(float dt) {
    if (view->getGameState() == H3_MainGameView::kIdle) {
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
    if (view->getGameState() == H3_MainGameView::kPlaying && sinceTap >= tapInterval) {
        sinceTap = 0.0f;
        play();
    }
}

void H3Bot::play() {
    const auto& board = view->getBoard();
    const auto cell = std::find_if(board.begin(), board.end(), [](const auto& c) {
        return c.onBoard && c.dragon->getHatState() != h3::kHatBreaking;
    });
    if (cell == board.end()) {
        return;
    }
    const engine::Rect box = cell->dragon->getDragonRect();
    ++taps;
    BotUtil::tapAt({box.getMidX(), box.getMidY()});
}
