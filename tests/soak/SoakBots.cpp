#include "tests/soak/SoakBots.h"

#include "app/shell/GameBots.h"
#include "app/shell/HelloWorld.h"
#include "bots/G2Bot.h"
#include "bots/G4Bot.h"
#include "bots/H1Bot.h"
#include "gui/g2/mainGame/G2_MainGameView.h"
#include "gui/g4/mainGame/G4_MainGameView.h"
#include "gui/h1/mainGame/H1_MainGameView.h"

namespace {

// A G2 bot that stays on the path gains time faster than the countdown takes it, so its rounds never
// end; straying every fourth jump lets them.
constexpr int kG2TrapEvery = 4; // jumps
// H1's bot never misses on its own: a long game as a person plays one, then a miss, so the games
// end and restart.
constexpr int kH1MissAfter = 40; // crossings
// G4's bot never falls on its own: a fall now and then brings the gap's fall and the recovery.
constexpr int kG4FallEvery = 30; // jumps and double jumps

} // namespace

std::unique_ptr<GameBot> soakBot(int game, engine::Node* view) {
    if (auto* g2 = dynamic_cast<G2_MainGameView*>(view)) {
        return std::make_unique<G2Bot>(g2, kG2TrapEvery);
    }
    if (auto* g4 = dynamic_cast<G4_MainGameView*>(view)) {
        auto bot = std::make_unique<G4Bot>(g4);
        bot->setFallEvery(kG4FallEvery);
        return bot;
    }
    if (auto* h1 = dynamic_cast<H1_MainGameView*>(view)) {
        auto bot = std::make_unique<H1Bot>(h1);
        bot->setMissAfter(kH1MissAfter);
        return bot;
    }
    return GameBots::make(game, view, kSoakBotSeed);
}

std::unique_ptr<GameBot> launchWithSoakBot(int game, engine::Node* scene) {
    HelloWorld* root = HelloWorld::create(game, kSoakAdServer);
    if (!root) {
        return nullptr;
    }
    scene->addChild(root);
    return root->getChildrenCount() > 0 ? soakBot(game, root->getChildren().front().get()) : nullptr;
}
