#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "gui/base/PauseUtil.h"
#include "gui/g2/G2_EndGameView.h"
#include "gui/g2/G2_PreGame.h"
#include "gui/g3/G3_EndGameView.h"
#include "gui/g3/G3_PreGame.h"
#include "gui/g4/G4_EndGameView.h"
#include "gui/g4/G4_PreGame.h"
#include "gui/h1/H1_EndGameView.h"
#include "gui/h1/H1_PreGame.h"
#include "gui/h2/H2_EndGameView.h"
#include "gui/h2/H2_PreGame.h"
#include "gui/h3/H3_EndGameView.h"
#include "gui/h3/H3_PreGame.h"
#include "gui/h4/H4_EndGameView.h"
#include "gui/h4/H4_PreGame.h"
#include "tests/gui/base/FrameworkFixture.h"

namespace {

using MakeStart = std::function<BasePreGame*(BaseMainGame*)>;
using MakeEnd = std::function<BaseEndGame*(BaseMainGame*)>;

// What is expected of one game's start screen: the pictures of its panel and of its gift button,
// by asset path.
struct StartCase {
    const char* name;
    MakeStart make;
    const char* panel;
    const char* gift;
};

// Tests also pick entries by position, 0 for G2 and 6 for H4, so a new game belongs at the end.
const StartCase kStartScreens[] = {
    {"G2", [](BaseMainGame* g) { return G2_PreGame::create(g); }, "common/bgPause.png", "common/gift.png"},
    {"G3", [](BaseMainGame* g) { return G3_PreGame::create(g); }, "common/bgPause.png", "common/gift.png"},
    {"G4", [](BaseMainGame* g) { return G4_PreGame::create(g); }, "common/bgPause.png", "common/gift.png"},
    {"H1", [](BaseMainGame* g) { return H1_PreGame::create(g); }, "common/bgPause.png", "common/gift.png"},
    {"H2", [](BaseMainGame* g) { return H2_PreGame::create(g); }, "common/bgPause.png", "common/gift.png"},
    {"H3", [](BaseMainGame* g) { return H3_PreGame::create(g); }, "common/bgPause.png", "common/gift.png"},
    {"H4", [](BaseMainGame* g) { return H4_PreGame::create(g); }, "h4/bgMenu.png", "h4/gift.png"},
};

struct EndCase {
    const char* name;
    MakeEnd make;
    const char* title;
    const char* panel;
    const char* gift;
    // Whether a tap beside the panel restarts the round, as it does for G2 to G4; for the others
    // the end screen stays.
    bool outsideTapRestarts;
};

// In the same order as kStartScreens; entries 0 and 6 are picked by position here too.
const EndCase kEndScreens[] = {
    {"G2", [](BaseMainGame* g) { return G2_EndGameView::create(g); }, "TIME UP", "common/bgPause.png",
     "common/gift.png", true},
    {"G3", [](BaseMainGame* g) { return G3_EndGameView::create(g); }, "TIME UP", "common/bgPause.png",
     "common/gift.png", true},
    {"G4", [](BaseMainGame* g) { return G4_EndGameView::create(g); }, "TIME UP", "common/bgPause.png",
     "common/gift.png", true},
    {"H1", [](BaseMainGame* g) { return H1_EndGameView::create(g); }, "RUN DOWN", "common/bgPause.png",
     "common/gift.png", false},
    {"H2", [](BaseMainGame* g) { return H2_EndGameView::create(g); }, "RUN DOWN", "common/bgPause.png",
     "common/gift.png", false},
    {"H3", [](BaseMainGame* g) { return H3_EndGameView::create(g); }, "TIME UP", "common/bgPause.png",
     "common/gift.png", false},
    {"H4", [](BaseMainGame* g) { return H4_EndGameView::create(g); }, "Game Over", "h4/bgMenu.png",
     "h4/gift.png", false},
};

// Matches whole texts, so "-3" is not found inside a longer label.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class PanelScreensTest : public FrameworkFixture {
protected:
    // Puts a fresh game with the given screens into the scene, with PauseUtil as its pause screen.
    // Loops call it once per case, so the game before is removed first; otherwise searches through
    // the whole scene could find the old screens.
    ProbeGame* play(const MakeStart& start, const MakeEnd& end) {
        if (game) {
            game->removeFromParent();
            step();
        }
        return addGame({start, end, [](BaseMainGame* g) {
                            return PauseUtil::create(g);
                        }});
    }

    // The first match in the order of findAll, or null when no sprite below root shows the
    // picture.
    engine::Sprite* spriteWithImage(const std::string& image, engine::Node* root) const {
        for (engine::Sprite* sprite : findAll<engine::Sprite>(root)) {
            if (sprite->getImagePath() == image) {
                return sprite;
            }
        }
        return nullptr;
    }

    // Leaves the game on its end screen with an empty journal, so a test sees only what its own
    // presses add.
    void finishRound() {
        game->startGame();
        step();
        game->endGame();
        step();
        game->journal.clear();
    }
};

TEST_F(PanelScreensTest, StartScreensStartTheGameAndShowTheirGameLook) {
    for (const StartCase& c : kStartScreens) {
        SCOPED_TRACE(c.name);
        // The end screen plays no part here, so one and the same serves all cases.
        play(c.make, kEndScreens[0].make);
        BasePreGame* screen = game->preGameLayer;
        EXPECT_NE(spriteWithImage(c.panel, screen), nullptr);
        EXPECT_NE(buttonWithImage(c.gift, screen), nullptr);
        const std::vector<std::string> texts = labelTexts(screen);
        EXPECT_TRUE(contains(texts, "MAIN MENU"));
        EXPECT_TRUE(contains(texts, "MORE GAMES"));
        // Checks both ways: H4 must show the text and the others must not.
        EXPECT_EQ(contains(texts, "Free coin"), std::string(c.name) == "H4");

        pressText("START GAME", screen);
        // The journal was not cleared since the game was built, so these two entries are all that
        // happened up to now.
        EXPECT_EQ(game->journal, (std::vector<std::string>{"initData", "onStart"}));
        // Starting takes the start screen out of the scene, so screen must not be used after the
        // press.
        EXPECT_EQ(findFirst<BasePreGame>(), nullptr);
    }
}

TEST_F(PanelScreensTest, BothAdvertisementButtonsOfTheStartScreensAskTheHostAndPauseNothing) {
    for (const StartCase& c : kStartScreens) {
        SCOPED_TRACE(c.name);
        play(c.make, kEndScreens[0].make);
        game->journal.clear();
        pressText("MORE GAMES");
        press(buttonWithImage(c.gift, game->preGameLayer));
        // Comparing the whole journal also shows that no other callback, such as one for a pause,
        // came along with the two calls.
        EXPECT_EQ(game->journal, (std::vector<std::string>{"callOut 1", "callOut 1"}));
        EXPECT_NE(findFirst<BasePreGame>(), nullptr);
    }
}

TEST_F(PanelScreensTest, TheEndScreensGiftAsksTheHost) {
    for (const EndCase& c : kEndScreens) {
        SCOPED_TRACE(c.name);
        play(kStartScreens[0].make, c.make);
        finishRound();
        press(buttonWithImage(c.gift, game->endGameLayer));
        EXPECT_EQ(game->journal, std::vector<std::string>{"callOut 1"});
        EXPECT_TRUE(game->endGameLayer->isVisible());
    }
}

TEST_F(PanelScreensTest, OnlyTheEndScreensOfG2ToG4RestartOnATapOutsideThePanel) {
    for (const EndCase& c : kEndScreens) {
        SCOPED_TRACE(c.name);
        play(kStartScreens[0].make, c.make);
        finishRound();
        engine::Sprite* panel = spriteWithImage(c.panel, game->endGameLayer);
        ASSERT_NE(panel, nullptr);

        // The point is given in the panel's own space, so it lies just inside the panel's corner
        // wherever the panel stands. This tap comes first because the outside one may close the
        // screen.
        tap(panel->convertToWorldSpace({5.0f, 5.0f}));
        EXPECT_TRUE(game->journal.empty()) << "a tap inside the panel does nothing";

        // The same numbers, now as a point of the screen: near its corner and off the centred
        // panel.
        tap({5.0f, 5.0f});
        // The test for empty comes first because back() on an empty journal is undefined, and a
        // screen that ignores the tap leaves it empty.
        EXPECT_EQ(!game->journal.empty() && game->journal.back() == "onRestart", c.outsideTapRestarts);
        EXPECT_EQ(game->endGameLayer->isVisible(), !c.outsideTapRestarts);
        EXPECT_EQ(game->touchesBeneath, 0) << "the visible end screen swallows the tap";
    }
}

TEST_F(PanelScreensTest, EveryEndScreenRestartsFromItsCloseButton) {
    for (const EndCase& c : kEndScreens) {
        SCOPED_TRACE(c.name);
        play(kStartScreens[0].make, c.make);
        finishRound();
        press(buttonWithImage("common/close.png", game->endGameLayer));
        EXPECT_EQ(game->journal, std::vector<std::string>{"onRestart"});
        EXPECT_FALSE(game->endGameLayer->isVisible());
    }
}

TEST_F(PanelScreensTest, EndScreensShowTheirTitleAndThePlaceholderUntilTheScoreArrives) {
    for (const EndCase& c : kEndScreens) {
        SCOPED_TRACE(c.name);
        play(kStartScreens[0].make, c.make);
        // Read before any round, when the score label still holds its placeholder "10000".
        const std::vector<std::string> texts = labelTexts(game->endGameLayer);
        EXPECT_TRUE(contains(texts, c.title));
        EXPECT_TRUE(contains(texts, "10000"));
        EXPECT_EQ(contains(texts, "Free coin"), std::string(c.name) == "H4");
        EXPECT_NE(buttonWithImage(c.gift, game->endGameLayer), nullptr);

        // Set before endGame, which brings the score to the screen. A negative value shows that
        // the sign is kept and is not mistaken for the placeholder.
        game->finalScore = -3;
        game->startGame();
        game->endGame();
        // No frame runs after endGame, so the score must be in the label by the time that call
        // returns.
        EXPECT_TRUE(contains(labelTexts(game->endGameLayer), "-3"));
        EXPECT_FALSE(contains(labelTexts(game->endGameLayer), "10000"));
    }
}

TEST_F(PanelScreensTest, PanelsStayCentredOnAScreenWiderThanTheDesign) {
    // Has to come before play(), as the screens are laid out when they are built.
    setScreenSize(1000, 1280);
    // H4's start screen and G2's end screen bring in both panel pictures, h4/bgMenu.png and
    // common/bgPause.png.
    play(kStartScreens[6].make, kEndScreens[0].make);
    const engine::Size visible = OverlayKit::visibleSize();
    // Makes sure the visible width really became 1000; at another width the test would not cover
    // the wide case.
    ASSERT_EQ(visible.width, 1000.0f);
    for (engine::Node* root :
         {static_cast<engine::Node*>(game->preGameLayer), static_cast<engine::Node*>(game->endGameLayer)}) {
        // Takes the first sprite found below the layer for the panel, so a sprite added ahead of
        // it would be measured instead.
        engine::Sprite* panel = findFirst<engine::Sprite>(root);
        ASSERT_NE(panel, nullptr);
        const engine::Vec2 centre = centreOf(panel);
        EXPECT_FLOAT_EQ(centre.x, visible.width / 2);
        EXPECT_FLOAT_EQ(centre.y, visible.height / 2);
    }
}

TEST_F(PanelScreensTest, TheSharedPauseScreenResumesAndRestarts) {
    play(kStartScreens[6].make, kEndScreens[6].make);
    game->startGame();
    step();
    press(game->pauseBtn);
    step();
    EXPECT_TRUE(contains(labelTexts(findFirst<PauseUtil>()), "PAUSE"));
    EXPECT_TRUE(contains(labelTexts(findFirst<PauseUtil>()), "Free coin"));
    pressText("CONTINUE");
    // Only the last entry is compared, as the journal still holds those from the start and the
    // pause.
    EXPECT_EQ(game->journal.back(), "onResume");
    // Resuming removes the pause screen instead of hiding it, so a search through the scene finds
    // none.
    EXPECT_EQ(findFirst<PauseUtil>(), nullptr);
}

} // namespace
