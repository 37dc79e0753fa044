/*
 * Chooses the dragon to tap from the board as it stands at each call, or null when the board is
 * empty.
 */
#include "bots/H2Bot.h"

#include <algorithm>

#include "gui/h2/mainGame/H2_Dragon.h"
#include "gui/h2/mainGame/H2_MainGameView.h"

H2Bot::H2Bot(H2_MainGameView* mainView, float tapSeconds) : DragonBot(mainView, tapSeconds), view(mainView) {}

const Dragon* H2Bot::nextDragon() const {
    const auto& board = view->getBoard();
    if (board.empty()) {
        return nullptr;
    }
    const int first = board.front().color;
    const auto odd =
        std::find_if(board.begin(), board.end(), [first](const auto& cell) { return cell.color != first; });
    // Colours 2, 2, 5, 2 give the third cell; a board of one colour gives the front cell.
    return (odd == board.end() ? board.front() : *odd).dragon.get();
}
