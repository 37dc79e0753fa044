// Every game played by its bot while two more fingers press, hold, wander and lift at random moments
// anywhere, on the pause, gift, close and restart buttons too (one holds a button while the other
// pauses, say). Every frame the framework's
// promises are checked: nothing of a round changes while it is paused, ended or asking to continue;
// an end screen's score stays as shown; the screens never stack; a restart leaves nothing of the
// old round moving. Seeded, so a failure repeats exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/shell/HelloWorld.h"
#include "bots/BotUtil.h"
#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BaseMainGame.h"
#include "gui/base/BasePauseGame.h"
#include "gui/g1/mainGame/G1_MainGameView.h"
#include "gui/g1/mainGame/GameLogic.h"
#include "gui/g2/mainGame/G2_Character.h"
#include "gui/g2/mainGame/G2_GameLogic.h"
#include "gui/g2/mainGame/G2_MainGameView.h"
#include "gui/g3/mainGame/G3_MainGameView.h"
#include "gui/g4/mainGame/G4_Bg.h"
#include "gui/g4/mainGame/G4_Character.h"
#include "gui/g4/mainGame/G4_GameLogic.h"
#include "gui/g4/mainGame/G4_MainGameView.h"
#include "gui/h1/mainGame/H1_MainGameView.h"
#include "gui/h2/mainGame/H2_MainGameView.h"
#include "gui/h3/mainGame/H3_MainGameView.h"
#include "gui/h4/mainGame/H4_MainGameView.h"
#include "tests/soak/SoakBots.h"
#include "tests/soak/SoakFixture.h"
#include "tests/support/EveryGame.h"

namespace {

constexpr float kDt = 1.0f / 60;     // seconds per frame
constexpr int kFrames = 5 * 60 * 60; // five minutes a game
constexpr int kFingers[] = {1, 2};   // ids; the bots press with another
constexpr int kPressOdds = 20;       // a press begins on one free frame in this many
constexpr int kButtonShare = 2;      // one press in this many aims at a button on screen
constexpr int kLongestHold = 90;     // frames
constexpr int kGestures = 8;         // one in eight wanders, one in eight is cancelled
constexpr int kMaxFailures = 5;      // reported per game; the rest repeat them

std::string format(const char* pattern, double a, double b = 0, double c = 0, double d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

/// What a player's game state comes down to, in the games' own terms: for each game the score, the
/// time and where the play stands. Nothing for a game not named here: its head-up readouts stand
/// for it (Observed::readouts).
std::string worldOf(BaseMainGame* view) {
    if (dynamic_cast<G2_MainGameView*>(view)) {
        const G2_GameLogic* logic = G2_GameLogic::getInstance();
        return format("%g %g %g", logic->getGameInfo()->score, logic->getGameInfo()->time,
                      logic->getCurIdx());
    }
    if (auto* g3 = dynamic_cast<G3_MainGameView*>(view)) {
        return format("%g %g", g3->getScore(), g3->getTime()) + " " + g3->getBelt()->getName();
    }
    if (auto* g4 = dynamic_cast<G4_MainGameView*>(view)) {
        const G4_GameLogic* logic = G4_GameLogic::getInstance();
        return format("%g %g %g", logic->getScore(), logic->getTime(), g4->getWorld()->getCurrentIndex());
    }
    if (auto* h1 = dynamic_cast<H1_MainGameView*>(view)) {
        return format("%g %g", h1->getScore(), h1->getPlayState());
    }
    if (auto* h2 = dynamic_cast<H2_MainGameView*>(view)) {
        return format("%g %g %g %g", h2->getTotalScore(), h2->getTimeLeft(), h2->getLevelIndex(),
                      h2->getGameState());
    }
    if (auto* h3 = dynamic_cast<H3_MainGameView*>(view)) {
        return format("%g %g %g %g", h3->getTotalScore(), h3->getTimeLeft(), h3->getLevelIndex(),
                      h3->getGameState());
    }
    if (auto* h4 = dynamic_cast<H4_MainGameView*>(view)) {
        return format("%g %g %g", h4->getScore(), h4->getPlayTime(), h4->getDistance());
    }
    if (dynamic_cast<G1_MainGameView*>(view)) {
        const GameLogic* logic = GameLogic::getInstance();
        return format("%g %g %g %g", logic->getGameInfo()->score, logic->getGameInfo()->time,
                      logic->getColumn(), logic->getRow());
    }
    return "";
}

/// What still moves of the round before, just after a restart; empty when nothing does.
std::string leftoversOf(BaseMainGame* view) {
    std::string found;
    if (view->getNumberOfRunningActions() > 0) {
        found += "the view runs an action; ";
    }
    if (auto* g2 = dynamic_cast<G2_MainGameView*>(view); g2 && g2->getCharacter()->isJumping()) {
        found += "the character still jumps or blinks; ";
    }
    if (auto* g4 = dynamic_cast<G4_MainGameView*>(view)) {
        if (g4->getRunner()->getNumberOfRunningActions() > 0 ||
            g4->getRunner()->getSprite()->getNumberOfRunningActions() > 0 || g4->getRunner()->isFallen()) {
            found += "the runner still plays its jump or fall; ";
        }
    }
    return found;
}

/// A fall's recovery in G4 plays out after the end (one more scroll, unseen on the end screen);
/// everywhere else nothing changes while the end screen is up.
bool worldRestsAtTheEnd(BaseMainGame* view) {
    return dynamic_cast<G4_MainGameView*>(view) == nullptr;
}

struct Observed {
    bool pre = false;
    bool paused = false;
    bool ended = false;
    bool asking = false;
    bool running = false;
    int rounds = 0;
    std::string world;
    std::string readouts;              // the head-up score and time
    std::vector<std::string> endTexts; // what the end screen says

    bool frozen() const { return paused || ended || asking; }
    bool sameScreens(const Observed& other) const {
        return pre == other.pre && paused == other.paused && ended == other.ended && asking == other.asking;
    }
};

/// A finger of the player's other hand: its own generator, so that the games' lrand48 draws stay the
/// bots'.
class RandomFinger {
public:
    RandomFinger(int finger, unsigned seed, engine::Node* tree) : id(finger), random(seed), root(tree) {}

    void beforeFrame() {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        if (!down) {
            if (below(kPressOdds) == 0) {
                at = target();
                dispatcher->dispatchTouchBegan(id, at);
                down = true;
                holdFrames = below(kLongestHold);
                gesture = below(kGestures);
            }
            return;
        }
        if (gesture == 0) {
            at = anywhere();
            dispatcher->dispatchTouchMoved(id, at);
        }
        if (holdFrames-- > 0) {
            return;
        }
        down = false;
        if (gesture == 1) {
            dispatcher->dispatchTouchCancelled(id, at);
        } else {
            dispatcher->dispatchTouchEnded(id, at);
        }
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    engine::Vec2 anywhere() {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        return {std::uniform_real_distribution<float>(0.0f, visible.width)(random),
                std::uniform_real_distribution<float>(0.0f, visible.height)(random)};
    }

    /// Anywhere, or the middle of a button a player can see now.
    engine::Vec2 target() {
        if (below(kButtonShare) != 0) {
            return anywhere();
        }
        buttons.clear();
        collectShownButtons(root);
        if (buttons.empty()) {
            return anywhere();
        }
        return BotUtil::worldCentre(buttons[static_cast<size_t>(below(static_cast<int>(buttons.size())))]);
    }

    void collectShownButtons(engine::Node* node) {
        if (!node->isVisible()) {
            return;
        }
        if (auto* button = dynamic_cast<engine::MenuItemSprite*>(node)) {
            buttons.push_back(button);
        }
        for (const auto& child : node->getChildren()) {
            collectShownButtons(child.get());
        }
    }

    int id;
    std::mt19937 random;
    engine::Node* root;
    std::vector<engine::MenuItemSprite*> buttons;
    engine::Vec2 at;
    bool down = false;
    int holdFrames = 0;
    int gesture = 0;
};

class AdversarialTouchTest : public SoakFixture {
protected:
    Observed observe() const {
        Observed seen;
        seen.pre = view->getPreGameLayer() != nullptr;
        seen.paused = !findAll<BasePauseGame>().empty();
        seen.ended = view->getEndGameLayer()->isVisible();
        seen.asking = view->isAskingToContinue();
        seen.running = view->getIsRunning();
        seen.rounds = view->getRoundsBegun();
        seen.world = worldOf(view);
        seen.readouts = (view->getScoreLabel() ? view->getScoreLabel()->getString() : "") + " / " +
                        (view->getTimeLabel() ? view->getTimeLabel()->getString() : "");
        if (seen.ended) {
            seen.endTexts = labelTexts(view->getEndGameLayer());
        }
        return seen;
    }

    /// The promises between two looks at the game with no lifecycle change between them.
    void expectHeld(const Observed& from, const Observed& to, int frame, const char* when) {
        const std::string where = "frame " + std::to_string(frame) + ", " + when;
        const bool stacked =
            (to.pre + to.paused + to.ended + to.asking) > 1 && !(to.paused && to.ended && !to.pre);
        fail(!stacked, where + ": two screens up at once");
        fail(!(to.frozen() && to.running), where + ": running while paused, ended or asking to continue");
        if (!from.frozen() || !from.sameScreens(to) || from.rounds != to.rounds) {
            return;
        }
        fail(from.readouts == to.readouts,
             where + ": the score or time readout changed from " + from.readouts + " to " + to.readouts);
        if (!from.ended || to.paused || worldRestsAtTheEnd(view)) {
            fail(from.world == to.world, where + ": the game changed from " + from.world + " to " + to.world);
        }
        if (from.ended) {
            fail(from.endTexts == to.endTexts, where + ": the end screen's texts changed");
        }
    }

    void fail(bool held, const std::string& what) {
        if (!held && ++failures <= kMaxFailures) {
            ADD_FAILURE() << "game " << GetParam() << ", " << what;
        }
    }

    BaseMainGame* view = nullptr;
    int failures = 0;
};

TEST_P(AdversarialTouchTest, FiveMinutesOfPlayUnderTwoRandomFingersKeepTheLifecycleSound) {
    const int game = GetParam();
    HelloWorld* root = HelloWorld::create(game, kSoakAdServer);
    ASSERT_NE(root, nullptr);
    scene()->addChild(root);
    if (root->getChildrenCount() == 0) {
        GTEST_SKIP() << "game " << game << " has no main view in this build";
    }
    view = dynamic_cast<BaseMainGame*>(root->getChildren().front().get());
    ASSERT_NE(view, nullptr);
    std::unique_ptr<GameBot> bot = soakBot(game, view);
    if (!bot) {
        GTEST_SKIP() << "game " << game << " has no bot in this build";
    }
    std::vector<RandomFinger> fingers;
    for (int id : kFingers) {
        fingers.emplace_back(id, kSoakBotSeed + static_cast<unsigned>(game * 10 + id), scene());
    }

    int restarts = 0;
    int pauses = 0;
    for (int frame = 0; frame < kFrames && failures <= kMaxFailures; ++frame) {
        // Each hand's touches are looked at on their own: one may restart and the next play on.
        Observed seen = observe();
        const auto touches = [&](const std::function<void()>& hand, const char* whose) {
            hand();
            const Observed now = observe();
            if (now.rounds != seen.rounds) {
                ++restarts;
                const std::string leftovers = leftoversOf(view);
                fail(leftovers.empty(), "frame " + std::to_string(frame) + ", after a restart: " + leftovers);
            }
            pauses += now.paused && !seen.paused;
            expectHeld(seen, now, frame, whose);
            seen = now;
        };
        touches([&] { bot->beforeFrame(kDt); }, "under the bot's touches");
        for (RandomFinger& finger : fingers) {
            touches([&finger] { finger.beforeFrame(); }, "under a random finger");
        }
        step(1, kDt);
        expectHeld(seen, observe(), frame, "over the frame");
    }
    std::printf("game %d: %d rounds begun, %d pauses under random fingers\n", game, restarts, pauses);
    EXPECT_GT(restarts, 2) << "the run should come through several rounds";
    EXPECT_GT(pauses, 2) << "the fingers should have paused the game now and then";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, AdversarialTouchTest, everyGame(), gameTestName);

} // namespace
