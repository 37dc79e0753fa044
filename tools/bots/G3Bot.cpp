/*
 * Plays game G3 at a fixed pace, using BotUtil to find and tap buttons. Start and end screens are
 * dealt with first and end the frame's work; otherwise a timer decides when to press the button
 * for the next food not yet selected. The score is recorded once per game, on the first frame the
 * end screen shows.
 */
#include "tools/bots/G3Bot.h"

#include <algorithm>

#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BasePreGame.h"
#include "gui/g3/mainGame/G3_FoodBtn.h"
#include "gui/g3/mainGame/G3_FoodItem.h"
#include "gui/g3/mainGame/G3_MainGameView.h"
#include "tools/bots/BotUtil.h"

G3Bot::G3Bot(G3_MainGameView* view, float pressInterval, int wrongEvery)
    : view(view), pressInterval(pressInterval), wrongEvery(wrongEvery) {}

BotResult G3Bot::getResult() const {
    return {view->getScore(), games, 0};
}

void G3Bot::beforeFrame(float dt) {
    if (BasePreGame* start = view->getPreGameLayer()) {
        if (engine::MenuItemSprite* button = BotUtil::findButtonByText(start, "START GAME")) {
            ++games;
            BotUtil::tap(button);
        }
        return;
    }
    BaseEndGame* end = view->getEndGameLayer();
    if (end->isVisible()) {
        if (!endSeen) {
            endSeen = true;
            finalScores.push_back(view->getScore());
        }
        if (engine::MenuItemSprite* button = BotUtil::findButtonByImage(end, "common/close.png")) {
            ++games;
            endSeen = false;
            sincePress = 0.0f;
            BotUtil::tap(button);
        }
        return;
    }
    play(dt);
}

void G3Bot::play(float dt) {
    sincePress += dt;
    if (sincePress < pressInterval) {
        return;
    }
    const auto& foods = view->getFoods();
    auto next =
        std::find_if(foods.begin(), foods.end(), [](const auto& food) { return !food->isSelected(); });
    // Nothing left to select: the timer is not reset, so the press comes on the first frame a food
    // is waiting.
    if (next == foods.end()) {
        return;
    }
    sincePress = 0.0f;
    ++presses;
    int kind = static_cast<int>((*next)->getId());
    // presses already counts this one, so with wrongEvery 4 the fourth and eighth go wrong. The
    // modulo wraps the last kind to 0, which keeps the index inside the button list.
    if (wrongEvery > 0 && presses % wrongEvery == 0) {
        kind = (kind + 1) % g3::kFoodKinds;
    }
    BotUtil::tap(view->getFoodBtns()[static_cast<size_t>(kind)]);
}
