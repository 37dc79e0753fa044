/*
 * Presses the button of the first food not yet selected, one press per interval. Start and end
 * screens are handled first, through rounds, and stop play for that frame. A period above 0 spoils
 * some presses on purpose.
 */
#include "bots/G3Bot.h"

#include <algorithm>

#include "bots/BotUtil.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/g3/mainGame/G3_FoodBtn.h"
#include "gui/g3/mainGame/G3_FoodItem.h"
#include "gui/g3/mainGame/G3_MainGameView.h"

G3Bot::G3Bot(G3_MainGameView* mainView, float pressSeconds, int wrongPeriod)
    : view(mainView), rounds(mainView), pressInterval(pressSeconds), wrongEvery(wrongPeriod) {}

BotResult G3Bot::getResult() const {
    return {view->getScore(), rounds.getGames(), 0};
}

void G3Bot::beforeFrame(float dt) {
    if (rounds.pressStart("START GAME")) {
        return;
    }
    if (rounds.atEnd(view->getScore(), dt)) {
        if (engine::MenuItemSprite* button =
                BotUtil::findButtonByImage(view->getEndGameLayer(), "common/close.png")) {
            sincePress = 0.0f;
            rounds.restartWith(button);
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
    if (next == foods.end()) {
        // With nothing left to select the timer runs on, so a new food can be pressed without a
        // further wait.
        return;
    }
    sincePress = 0.0f;
    ++presses;
    // The food's id serves as the index of its button, so the view's buttons must stay in id
    // order.
    int kind = static_cast<int>((*next)->getId());
    if (wrongEvery > 0 && presses % wrongEvery == 0) {
        // Picks the next kind, wrapping from the last to 0, so the index stays in range. With
        // wrongEvery 4, presses 4 and 8 are wrong.
        kind = (kind + 1) % g3::kFoodKinds;
    }
    BotUtil::tap(view->getFoodBtns()[static_cast<size_t>(kind)]);
}
