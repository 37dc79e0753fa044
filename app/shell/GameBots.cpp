/*
 * Pairs each game number with a function that makes the bot for that game's main view. The number
 * picks a row of the table, and the function there casts the view to the type its bot expects
 * before building the bot. Both bot templates share one signature, so the table can mix bots that
 * use the seed with bots that ignore it.
 */
#include "app/shell/GameBots.h"

#include <cassert>
#include <cstddef>
#include <iterator>

#include "app/shell/GameCatalog.h"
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

using MakeBot = std::unique_ptr<GameBot> (*)(engine::Node* view, unsigned seed);

template <typename View> View* viewOf(engine::Node* gameView) {
    auto* view = dynamic_cast<View*>(gameView);
    // A null view is let through here; only a view of another type trips the assertion.
    assert((!gameView || view) && "GameBots::make: pass the main view of game n");
    return view;
}

/// A bot that takes only its view.
template <typename Bot, typename View> std::unique_ptr<GameBot> bot(engine::Node* gameView, unsigned) {
    View* view = viewOf<View>(gameView);
    return view ? std::make_unique<Bot>(view) : nullptr;
}

/// A bot that chooses at random from seed.
template <typename Bot, typename View>
std::unique_ptr<GameBot> seededBot(engine::Node* gameView, unsigned seed) {
    View* view = viewOf<View>(gameView);
    return view ? std::make_unique<Bot>(view, seed) : nullptr;
}

// One a row of GameCatalog, in its order (GameCatalogTest plays each entry's view with its bot).
constexpr MakeBot kBots[] = {
    bot<G1Bot, G1_MainGameView>, bot<G2Bot, G2_MainGameView>,       bot<G3Bot, G3_MainGameView>,
    bot<G4Bot, G4_MainGameView>, bot<H1Bot, H1_MainGameView>,       bot<H2Bot, H2_MainGameView>,
    bot<H3Bot, H3_MainGameView>, seededBot<H4Bot, H4_MainGameView>,
};

} // namespace

std::unique_ptr<GameBot> GameBots::make(int n, engine::Node* view, unsigned seed) {
    assert(std::size(kBots) == static_cast<std::size_t>(GameCatalog::count()) &&
           "kBots needs one bot for every row of GameCatalog, in its order");
    // The second test matters where assertions are compiled out: a catalogue longer than kBots
    // would otherwise index past its end.
    if (!GameCatalog::find(n) || static_cast<std::size_t>(n) > std::size(kBots)) {
        return nullptr;
    }
    // Game 8 takes kBots[7], the one row that passes the seed on to its bot.
    return kBots[static_cast<std::size_t>(n - 1)](view, seed);
}
