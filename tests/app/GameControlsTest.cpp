/*
 * Brings game 8 to each of six screens, sends it the back key through GameControls::back, and
 * checks both the answer and the state the game is left in. The fixture's show builds the root
 * layer on the running scene and drives the view to the wanted screen; the test's table says
 * whether the key is taken there. An answer of true means the game used the key, and false leaves
 * it to the host.
 */
#include "app/shell/GameControls.h"

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BasePauseGame.h"
#include "gui/h4/mainGame/H4_Char.h"
#include "gui/h4/mainGame/H4_MainGameView.h"
#include "utils/DialogUtil.h"

namespace {

constexpr const char* kDeadServer = "http://127.0.0.1:1"; // refused at once: no ad reply

/// The screens of a game the back key meets, on game 8 (which also asks to continue).
enum class Screen { Start, Played, Paused, Ended, AskingToContinue, DialogOverPlay };

class GameControlsTest : public ShellFixture {
protected:
    /// Game 8's root layer on the running scene, then the game brought to screen.
    H4_MainGameView* show(Screen screen) {
        HelloWorld* root = HelloWorld::create(8, kDeadServer);
        EXPECT_TRUE(root);
        // EXPECT_TRUE does not leave the function, and ASSERT_TRUE cannot be used where a value is
        // returned. The null is handed back by hand, and the ASSERT_TRUE on the view in the test
        // ends the case.
        if (!root) {
            return nullptr;
        }
        scene()->addChild(root);
        auto* view = dynamic_cast<H4_MainGameView*>(root->getGameView());
        EXPECT_TRUE(view);
        // A new view already shows its start screen, so that case stops before startGame.
        if (!view || screen == Screen::Start) {
            return view;
        }
        view->startGame();
        step(2);
        switch (screen) {
        case Screen::Paused:
            view->pauseGame();
            step();
            break;
        case Screen::Ended:
            view->endGame();
            step();
            break;
        case Screen::AskingToContinue:
            // An enemy on the figure: it dies and the panel offers to continue.
            step(120);
            view->callEmnemy(100);
            // The last enemy in the list is put right on the figure, so the test need not wait for
            // the two to meet. Dying takes some frames, hence the loop below, which gives up after
            // 300.
            view->getCots().back()->setPosition(view->getCharacter()->getPosition());
            for (int i = 0; i < 300 && !view->isAskingToContinue(); ++i) {
                step();
            }
            EXPECT_TRUE(view->isAskingToContinue());
            break;
        case Screen::DialogOverPlay:
            DialogUtil::showDialog("Leave the game?", DialogUtil::DialogType::DismissIsNo);
            step();
            EXPECT_TRUE(findFirst<DialogUtil>());
            break;
        // Screen::Played lands here: startGame and the two frames after it are all it needs.
        default:
            break;
        }
        return view;
    }
};

TEST_F(GameControlsTest, BackClosesADialogDeclinesAContinuePausesPlayAndLeavesTheOtherScreens) {
    struct Case {
        const char* name;
        Screen screen;
        bool taken;
    };
    const Case cases[] = {
        {"start screen", Screen::Start, false},
        {"round being played", Screen::Played, true},
        {"pause screen", Screen::Paused, false},
        {"end screen", Screen::Ended, false},
        {"asking to continue", Screen::AskingToContinue, true},
        {"dialog over a round", Screen::DialogOverPlay, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a reset director and an empty scene, so that findAll and findFirst do not
        // meet a pause screen or dialog of the case before.
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        H4_MainGameView* view = show(c.screen);
        ASSERT_TRUE(view);
        // Both values are read before the key is sent: a declined continue must show this score on
        // the end screen, and the screens left to the host must have as much of a pause screen
        // after the key as before it.
        const int score = view->getScore();
        const bool paused = !findAll<BasePauseGame>().empty();

        EXPECT_EQ(GameControls::back(view), c.taken);
        step(30); // a closing dialog's animation, and what the key started
        switch (c.screen) {
        case Screen::Played:
            EXPECT_FALSE(view->getIsRunning());
            EXPECT_EQ(findAll<BasePauseGame>().size(), 1u) << "the game's own pause screen";
            break;
        case Screen::AskingToContinue:
            EXPECT_FALSE(view->isAskingToContinue());
            EXPECT_TRUE(view->getEndGameLayer()->isVisible()) << "the round ends on its score";
            EXPECT_TRUE(findLabel(std::to_string(score)));
            break;
        case Screen::DialogOverPlay:
            EXPECT_FALSE(findFirst<DialogUtil>()) << "the dialog took the key and closed";
            EXPECT_TRUE(view->isRoundInPlay()) << "the round goes on under it";
            EXPECT_TRUE(findAll<BasePauseGame>().empty()) << "and is not paused";
            break;
        default:
            // Left for the host: the screen stays as it was.
            EXPECT_EQ(!findAll<BasePauseGame>().empty(), paused);
            // Start, Paused and Ended come here. The end layer exists in all three but may be
            // visible only in the last.
            EXPECT_EQ(view->getEndGameLayer()->isVisible(), c.screen == Screen::Ended);
            break;
        }
    }
}

} // namespace
