#include "bots/H2Bot.h"

#include <algorithm>

#include "bots/BotUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h2/mainGame/H2_Dragon.h"
#include "gui/h2/mainGame/H2_MainGameView.h"

H2Bot::H2Bot(H2_MainGameView* view, float tapInterval) : view(view), tapInterval(tapInterval) {}

BotResult H2Bot::getResult() const {
    return {view->getTotalScore(), games, 0};
}

void H2Bot::beforeFrame(float dt) {
    if (view->getGameState() == H2_MainGameView::kIdle) {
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
    const int first = board.front().color;
    const auto odd =
        std::find_if(board.begin(), board.end(), [first](const auto& cell) { return cell.color != first; });
    const auto& cell = odd == board.end() ? board.front() : *odd;
    const engine::Rect box = cell.dragon->getDragonRect();
    ++taps;
    BotUtil::tapAt({box.getMidX(), box.getMidY()});
}
