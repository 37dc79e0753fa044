/*
 * Chooses the bot class from the game number and builds it on the view, cast to that game's own
 * type. A missing view or an unknown number gives null, while a view of the wrong type is treated
 * as a programming error.
 */
#include "bots/BotFactory.h"

#include <cassert>

#include "bots/G1Bot.h"
#include "bots/G2Bot.h"
#include "bots/G3Bot.h"
#include "bots/G4Bot.h"
#include "bots/H1Bot.h"
#include "bots/H2Bot.h"
#include "bots/H3Bot.h"
#include "bots/H4Bot.h"
#include "gui/g1/mainGame/G1_MainGameView.h"
#include "gui/g2/mainGame/G2_MainGameView.h"
#include "gui/g3/mainGame/G3_MainGameView.h"
#include "gui/g4/mainGame/G4_MainGameView.h"
#include "gui/h1/mainGame/H1_MainGameView.h"
#include "gui/h2/mainGame/H2_MainGameView.h"
#include "gui/h3/mainGame/H3_MainGameView.h"
#include "gui/h4/mainGame/H4_MainGameView.h"

namespace {

// Checks the view's real type before building the bot. A mismatch stops at the assert; where
// NDEBUG removes it, the caller gets null instead. Further arguments go to the bot's constructor
// after the view.
template <typename Bot, typename View, typename... Args>
std::unique_ptr<GameBot> botFor(engine::Node* gameView, Args... args) {
    auto* view = dynamic_cast<View*>(gameView);
    assert(view && "makeBot: pass the main view of the game whose number is given");
    return view ? std::make_unique<Bot>(view, args...) : nullptr;
}

} // namespace

std::unique_ptr<GameBot> makeBot(int gameNumber, engine::Node* gameView, unsigned seed) {
    // Handled before the cast, because a null view would also cast to null and trip the assert.
    if (!gameView) {
        return nullptr;
    }
    switch (gameNumber) {
    case 1:
        return botFor<G1Bot, G1_MainGameView>(gameView);
    case 2:
        return botFor<G2Bot, G2_MainGameView>(gameView);
    case 3:
        return botFor<G3Bot, G3_MainGameView>(gameView);
    case 4:
        return botFor<G4Bot, G4_MainGameView>(gameView);
    case 5:
        return botFor<H1Bot, H1_MainGameView>(gameView);
    case 6:
        return botFor<H2Bot, H2_MainGameView>(gameView);
    case 7:
        return botFor<H3Bot, H3_MainGameView>(gameView);
    case 8:
        // The seed goes to this bot alone; the others are built from the view only.
        return botFor<H4Bot, H4_MainGameView>(gameView, seed);
    default:
        return nullptr;
    }
}
