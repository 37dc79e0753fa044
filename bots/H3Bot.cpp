/*
 * Chooses the first tappable dragon in board order at each call, or null when none qualifies.
 */
#include "bots/H3Bot.h"

#include <algorithm>

#include "gui/h3/mainGame/H3_Constants.h"
#include "gui/h3/mainGame/H3_Dragon.h"
#include "gui/h3/mainGame/H3_MainGameView.h"

H3Bot::H3Bot(H3_MainGameView* mainView, float tapSeconds) : DragonBot(mainView, tapSeconds), view(mainView) {}

const Dragon* H3Bot::nextDragon() const {
    const auto& board = view->getBoard();
    const auto cell = std::find_if(board.begin(), board.end(), [](const auto& c) {
        // A breaking hat is passed over, so a later dragon can be chosen meanwhile.
        return c.onBoard && c.dragon->getHatState() != h3::kHatBreaking;
    });
    return cell == board.end() ? nullptr : cell->dragon.get();
}
