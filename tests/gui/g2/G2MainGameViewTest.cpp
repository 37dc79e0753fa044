/*
 * Plays the game through its view: tests press the side, pause and menu buttons, step a fixed
 * number of frames, and compare the nodes on screen with the state held by G2_GameLogic. A press
 * changes the rules at once, while the character and the scrolling world catch up over the
 * following frames, so what a test sees depends on whether it looks before or after stepping.
 * Another jump is accepted only when the running one has ended, which is why the loops step
 * between presses. Side, path and expected positions are read before a press, because the press
 * moves the lines on by one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BasePauseGame.h"
#include "gui/base/BasePreGame.h"
#include "gui/base/PauseUtil.h"
#include "gui/g2/mainGame/G2_Character.h"
#include "gui/g2/mainGame/G2_GameLogic.h"
#include "gui/g2/mainGame/G2_GroundItem.h"
#include "gui/g2/mainGame/G2_LineItem.h"
#include "gui/g2/mainGame/G2_MainGameView.h"
#include "gui/g2/mainGame/G2_TrapItem.h"
#include "tests/gui/g2/G2Fixture.h"

namespace {

// At 64 frames a second 13 frames last 0.203 s; 12 would last 0.1875 s and end inside the jump.
constexpr int kJumpFrames = 13; // frames that cover a 0.2 s jump
// 46 frames last about 0.72 s, just over the landing and blink together.
constexpr int kTrapFrames = 46; // frames that cover a trap landing and the blink after it (0.7 s)

/// Game G2 played by taps on its buttons.
class G2MainGameViewTest : public G2Fixture {
protected:
    void start() {
        pressText("START GAME");
        step(1, kDt);
    }

    void pressSide(bool toLeft) { press(toLeft ? view->getLeftBtn() : view->getRightBtn()); }

    /// The piece the next jump to that side lands on.
    st_G2_Ground landingPiece(bool toLeft) const {
        // The side must be open according to checkJumpLeft() or checkJumpRight(). At index 0 of a
        // four-piece line a left jump would give target -1, and the cast would turn that into a
        // huge index.
        const std::vector<st_G2_Line> lines = logic()->getLines();
        const int index = logic()->getCurIdx();
        const bool four = lines[0].type == st_G2_Line::EVENT;
        const int target = toLeft ? (four ? index - 1 : index) : (four ? index : index + 1);
        return lines[1].grounds[static_cast<size_t>(target)];
    }

    /// Follows the path until the character stands on an end piece of a four-piece line; false
    /// when that does not happen within 200 jumps.
    bool climbToAnEdge() {
        for (int i = 0; i < 200; ++i) {
            const st_G2_Line here = logic()->getCurrentLine();
            // Only a four-piece line has a closed side, so the ends of a three-piece line do not
            // count as an edge.
            if (here.type == st_G2_Line::EVENT && (logic()->getCurIdx() == 0 || logic()->getCurIdx() == 3)) {
                return true;
            }
            // Staying on the path avoids traps, so stepping one jump's length is enough before the
            // next press is accepted.
            pressSide(pathIsLeft());
            step(kJumpFrames, kDt);
            info()->time = 20.0f; // a long climb outlasts the countdown
        }
        return false;
    }

    std::string timeText() const { return view->getTimeLabel()->getString(); }
    std::string scoreText() const { return view->getScoreLabel()->getString(); }
};

TEST_F(G2MainGameViewTest, ANewViewWaitsUnderItsStartScreen) {
    // These texts differ from those of a started round, "20.0000" and "Score: 0", so the tests can
    // tell whether a round has been set up.
    EXPECT_EQ(timeText(), "20");
    EXPECT_EQ(scoreText(), "Score: 100");
    EXPECT_FALSE(view->getTimeLabel()->isVisible());
    EXPECT_FALSE(view->getPauseBtn()->isVisible());
    EXPECT_FALSE(view->getLeftBtn()->isVisible());
    EXPECT_FALSE(view->getRightBtn()->isEnabled());
    ASSERT_NE(view->getPreGameLayer(), nullptr);
    EXPECT_EQ(view->getPreGameLayer()->getLocalZOrder(), 100);
    EXPECT_EQ(view->getEndGameLayer()->getLocalZOrder(), 100);
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    // The column is not built with the view; it appears when the game is started.
    EXPECT_TRUE(view->getLineItems().empty());
    EXPECT_EQ(view->getCharacter()->getPosition(), engine::Vec2(width() / 2, 130.0f));
    EXPECT_EQ(view->getRightBtn()->getPosition(), engine::Vec2(width() - 30.0f, 20.0f));
}

TEST_F(G2MainGameViewTest, StartBuildsTheColumnAndTheCountdownWaitsForAPress) {
    start();
    EXPECT_EQ(view->getPreGameLayer(), nullptr);
    EXPECT_EQ(scoreText(), "Score: 0");
    EXPECT_EQ(timeText(), "20.0000");
    EXPECT_TRUE(view->getLeftBtn()->isVisible());
    EXPECT_TRUE(view->getRightBtn()->isEnabled());
    EXPECT_TRUE(view->getPauseBtn()->isVisible());
    EXPECT_TRUE(logContains("-219: TODO"));

    const auto& items = view->getLineItems();
    const std::vector<st_G2_Line> lines = logic()->getLines();
    ASSERT_EQ(items.size(), 12u);
    for (size_t j = 0; j < items.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(items[j]->getPosition(), engine::Vec2(0.0f, 250.0f * static_cast<float>(j) + 50.0f));
        const auto& pieces = items[j]->getItems();
        ASSERT_EQ(pieces.size(), lines[j].grounds.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            const st_G2_Ground& ground = lines[j].grounds[i];
            EXPECT_EQ(dynamic_cast<G2_TrapItem*>(pieces[i].get()) != nullptr,
                      ground.kind == st_G2_Ground::TRAP);
            if (auto* safe = dynamic_cast<G2_GroundItem*>(pieces[i].get())) {
                EXPECT_EQ(safe->getClock()->isVisible(), ground.item == st_G2_Ground::CLOCK);
            }
            // Pieces are 280 apart and centred on the screen: -420, -140, 140 and 420 for four,
            // -280, 0 and 280 for three. Rows are therefore shifted by half a step, and a jump
            // moves the character 140 sideways. The start line has no pieces, so it never gets
            // here.
            const float offset = lines[j].type == st_G2_Line::EVENT
                                     ? -420.0f + 280.0f * static_cast<float>(i)
                                     : -280.0f + 280.0f * static_cast<float>(i);
            EXPECT_EQ(pieces[i]->getPosition(), engine::Vec2(width() / 2 + offset, 50.0f));
            EXPECT_EQ(pieces[i]->getContentSize(), engine::Size(190.0f, 100.0f));
        }
    }
    // Nearly two seconds pass without a press, and the time must not move.
    step(120, kDt);
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_EQ(timeText(), "20.0000");
    EXPECT_EQ(scoreText(), "Score: 0");
}

TEST_F(G2MainGameViewTest, SafeJumpsScoreAndScrollTheWorldOneLine) {
    start();
    const bool toLeft = pathIsLeft();
    // From the start line a left jump lands on piece 1 and a right jump on piece 2 of a four-piece
    // line, 140 to either side of the middle.
    const float targetX = G2_LineItem::getPosXGroundAtLine(toLeft ? 1 : 2, st_G2_Line::EVENT);
    pressSide(toLeft);
    EXPECT_TRUE(view->getIsRunning()) << "the first press starts the countdown";
    // Score and scroll offset change inside the press, before any frame has run; the label, the
    // character and the nodes follow in the steps below.
    EXPECT_EQ(info()->score, 1);
    EXPECT_EQ(view->getScrollOffset(), -250.0f);
    step(1, kDt);
    EXPECT_EQ(scoreText(), " 1");
    EXPECT_TRUE(view->getCharacter()->isJumping());
    step(kJumpFrames, kDt);
    EXPECT_FALSE(view->getCharacter()->isJumping());
    EXPECT_EQ(view->getCharacter()->getPosition(), engine::Vec2(targetX, 130.0f));
    EXPECT_EQ(view->getCharacter()->getSprite()->isFlippedX(), toLeft);
    EXPECT_EQ(view->getLinesNode()->getPositionY(), -250.0f);
    EXPECT_EQ(view->getBackground()->getPositionY(), -250.0f);

    const auto& items = view->getLineItems();
    const std::vector<st_G2_Line> lines = logic()->getLines();
    ASSERT_EQ(items.size(), 12u);
    for (size_t j = 0; j < items.size(); ++j) {
        // The lines moved down one place in the list but kept their height within the node: entry
        // 0 is now at 300, and with the node at -250 it appears at 50, where the start line was.
        EXPECT_EQ(items[j]->getPositionY(), 250.0f * static_cast<float>(j) + 300.0f);
        EXPECT_EQ(items[j]->getItems().size(), lines[j].grounds.size());
    }
    EXPECT_LT(info()->time, 20.0f);
}

TEST_F(G2MainGameViewTest, PressesDuringAJumpAreDropped) {
    start();
    pressSide(pathIsLeft());
    // Three frames are about 0.05 s, well inside the 0.2 s jump.
    step(3, kDt);
    const int index = logic()->getCurIdx();
    const float offset = view->getScrollOffset();
    pressSide(true);
    pressSide(false);
    EXPECT_EQ(info()->score, 1);
    EXPECT_EQ(logic()->getCurIdx(), index);
    EXPECT_EQ(view->getScrollOffset(), offset);
    step(kJumpFrames, kDt);
    EXPECT_EQ(info()->score, 1) << "nothing was queued";
    // Once the jump is over the same kind of press counts again, so it was the running jump that
    // held the others back.
    pressSide(pathIsLeft());
    EXPECT_EQ(info()->score, 2);
}

TEST_F(G2MainGameViewTest, ScoreLabelCountsWithALeadingSpace) {
    start();
    // This takes the side away from the path: right when the path is on the left, otherwise left,
    // which the start line always allows. The score may be 0 or 1 afterwards, so it is read rather
    // than assumed.
    pressSide(!pathIsLeft() && logic()->checkJumpLeft()); // may land on a trap: a press all the same
    const int score = info()->score;
    step(1, kDt);
    EXPECT_EQ(scoreText(), " " + std::to_string(score));
    // The wait is long enough for a trap and its blink, so the loop's first press is accepted in
    // either case.
    step(kTrapFrames, kDt);
    for (int i = 0; i < 5; ++i) {
        pressSide(pathIsLeft());
        step(kJumpFrames, kDt);
        EXPECT_EQ(scoreText(), " " + std::to_string(score + i + 1));
    }
}

TEST_F(G2MainGameViewTest, ATrapCostsThreeSecondsAndLeavesTheCharacterOnThePath) {
    start();
    // Follow the path until the piece beside it is a trap, then take the trap.
    bool trapTaken = false;
    for (int i = 0; i < 100 && !trapTaken; ++i) {
        const bool pathLeft = pathIsLeft();
        const bool otherAllowed = pathLeft ? logic()->checkJumpRight() : logic()->checkJumpLeft();
        // The order matters: landingPiece() may only be asked about an open side, so the edge
        // check has to come first.
        if (otherAllowed && landingPiece(!pathLeft).kind == st_G2_Ground::TRAP) {
            const std::vector<st_G2_Line> lines = logic()->getLines();
            const int path = logic()->getIdxGroundAtLine(lines[1]);
            // The path position is worked out now, because after the press entry 1 is already the
            // next line up.
            const float pathX = G2_LineItem::getPosXGroundAtLine(path, lines[1].type);
            const float trapX = view->getCharacter()->getPositionX() + (pathLeft ? 140.0f : -140.0f);
            const float time = info()->time;
            const int score = info()->score;
            G2_LineItem* landedOn = view->getLineItems()[1].get();
            // The press moves the line list on, so the item is held here to keep the pointer valid
            // for the checks after it; the release() below gives this reference back.
            landedOn->retain();

            pressSide(!pathLeft);
            trapTaken = true;
            EXPECT_EQ(info()->time, time - 3.0f);
            EXPECT_EQ(info()->score, score);
            // In the rules the character is on the path as soon as the press returns, although on
            // screen it still has to fly to the trap.
            EXPECT_EQ(logic()->getCurIdx(), path);
            for (const auto& piece : landedOn->getItems()) {
                if (auto* safe = dynamic_cast<G2_GroundItem*>(piece.get())) {
                    EXPECT_FALSE(safe->getClock()->isVisible()) << "the line's clock vanishes unclaimed";
                }
            }
            landedOn->release();
            // Twelve frames stop just before the landing, when the character is within 3 units of
            // the trap. Two more pass the 0.2 s mark and find it moved over to the path piece.
            step(kJumpFrames - 1, kDt);
            EXPECT_NEAR(view->getCharacter()->getPositionX(), trapX, 3.0f) << "it lands on the trap first";
            step(2, kDt);
            EXPECT_EQ(view->getCharacter()->getPositionX(), pathX);
            EXPECT_TRUE(view->getCharacter()->isJumping()) << "the blink still runs";
            pressSide(pathIsLeft());
            EXPECT_EQ(info()->score, score) << "a press during the blink is dropped";
            // With the 14 frames already run this makes 47, past the end of the blink. The sprite
            // has to be visible again, whichever phase the blink stopped in.
            step(kTrapFrames - kJumpFrames, kDt);
            EXPECT_FALSE(view->getCharacter()->isJumping());
            EXPECT_TRUE(view->getCharacter()->getSprite()->isVisible());
            break;
        }
        pressSide(pathLeft);
        step(kJumpFrames, kDt);
    }
    EXPECT_TRUE(trapTaken);
}

TEST_F(G2MainGameViewTest, ARestartDuringTheBlinkAfterATrapStartsTheNewRoundOnTheFirstPress) {
    start();
    bool blinking = false;
    for (int i = 0; i < 100 && !blinking; ++i) {
        const bool pathLeft = pathIsLeft();
        const bool otherAllowed = pathLeft ? logic()->checkJumpRight() : logic()->checkJumpLeft();
        if (otherAllowed && landingPiece(!pathLeft).kind == st_G2_Ground::TRAP) {
            pressSide(!pathLeft);
            // Fifteen frames are about 0.23 s: the jump has ended and the blink, which lasts until
            // 0.7 s, is under way.
            step(kJumpFrames + 2, kDt);
            blinking = view->getCharacter()->getSprite()->getNumberOfRunningActions() > 0;
            break;
        }
        pressSide(pathLeft);
        step(kJumpFrames, kDt);
    }
    ASSERT_TRUE(blinking);
    press(view->getPauseBtn());
    pressText("RESTART");
    // If the blink outlived the restart, the character would still count as jumping and the first
    // press of the new round would be dropped. No frame is stepped before that press, so the
    // restart itself must have stopped it.
    EXPECT_FALSE(view->getCharacter()->isJumping()) << "nothing of the old round still plays";
    EXPECT_TRUE(view->getCharacter()->getSprite()->isVisible());

    pressSide(pathIsLeft());
    EXPECT_TRUE(view->getIsRunning()) << "the first press starts the countdown";
    EXPECT_EQ(info()->score, 1);
}

TEST_F(G2MainGameViewTest, AClockOnThePathAddsFiveSecondsAndDisappears) {
    start();
    bool clockTaken = false;
    for (int i = 0; i < 200 && !clockTaken; ++i) {
        const bool pathLeft = pathIsLeft();
        if (landingPiece(pathLeft).item == st_G2_Ground::CLOCK) {
            // The piece has the same index in the rules and in the line item, so the path index
            // finds the node that shows the clock.
            const int path = logic()->getIdxGroundAtLine(logic()->getLines()[1]);
            auto* piece = dynamic_cast<G2_GroundItem*>(
                view->getLineItems()[1]->getItems()[static_cast<size_t>(path)].get());
            ASSERT_NE(piece, nullptr);
            EXPECT_TRUE(piece->getClock()->isVisible());
            const float time = info()->time;
            pressSide(pathLeft);
            // The five seconds are added and the clock is hidden within the press, not when the
            // character lands.
            EXPECT_EQ(info()->time, time + 5.0f);
            EXPECT_FALSE(piece->getClock()->isVisible());
            clockTaken = true;
        }
        // After a clock has been taken this second press falls into the running jump and is
        // dropped; in the other rounds of the loop it is the jump that follows the path.
        pressSide(pathLeft);
        step(kJumpFrames, kDt);
        info()->time = 20.0f;
    }
    EXPECT_TRUE(clockTaken);
}

TEST_F(G2MainGameViewTest, TheFirstPressStartsTheCountdownEvenWhenRefused) {
    start();
    ASSERT_TRUE(climbToAnEdge());
    const bool leftEdge = logic()->getCurIdx() == 0;
    view->onPause(); // the countdown stops, as it does under the pause screen
    step(5, kDt);
    const float time = info()->time;
    const int score = info()->score;
    const size_t lines = logic()->getLines().size();
    // At index 0 this presses left and at index 3 right, in both cases the closed side.
    pressSide(leftEdge);
    EXPECT_TRUE(view->getIsRunning());
    EXPECT_EQ(info()->score, score) << "the jump itself is refused";
    EXPECT_EQ(logic()->getLines().size(), lines);
    EXPECT_FALSE(view->getCharacter()->isJumping());
    step(4, kDt);
    // A refused press still restarts the countdown. Four frames take 0.0625 s, and steps of 1/64
    // are exact in binary, so the times can be compared for equality.
    EXPECT_EQ(info()->time, time - 4 * kDt);
}

TEST_F(G2MainGameViewTest, TheTimeLabelStopsAtZeroAndTheGameEnds) {
    start();
    pressSide(pathIsLeft());
    step(kJumpFrames, kDt);
    const int score = info()->score;
    // Three frames take 0.046875 s, leaving 0.003125, which is shown as "0.0031". The fourth takes
    // the time to about -0.0125 and ends the game: the record keeps the negative value while the
    // label stays at zero.
    info()->time = 0.05f;
    step(3, kDt);
    EXPECT_EQ(timeText(), "0.0031");
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    step(1, kDt);
    EXPECT_LT(info()->time, 0.0f);
    EXPECT_EQ(timeText(), "0.0000") << "never a negative number";
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_FALSE(view->getLeftBtn()->isEnabled());
    EXPECT_FALSE(view->getRightBtn()->isEnabled());
    EXPECT_FALSE(view->getPauseBtn()->isEnabled());
    EXPECT_NE(findLabel(std::to_string(score)), nullptr) << "the end screen shows the score";

    step(48, kDt); // 0.75 s: the fall and the fade are over
    EXPECT_LE(view->getCharacter()->getPositionY(), -100.0f) << "out of sight, G2ScreenFitTest";
    EXPECT_EQ(view->getLeftBtn()->getOpacity(), 0);
    EXPECT_EQ(view->getRightBtn()->getOpacity(), 0);
    EXPECT_EQ(timeText(), "0.0000");
}

TEST_F(G2MainGameViewTest, TheGiftOverTheEndScreenPausesAndContinueGoesBackToTheEnd) {
    start();
    pressSide(pathIsLeft());
    step(kJumpFrames, kDt);
    // Zero alone is not below the limit yet; the next frame takes 1/64 s off and ends the game.
    info()->time = 0.0f;
    step(1, kDt);
    ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    // The texts are kept to show later that going through the pause screen leaves the end screen's
    // contents as they were.
    const std::vector<std::string> shown = labelTexts(view->getEndGameLayer());
    press(view->getAdsBtn());
    ASSERT_FALSE(findAll<BasePauseGame>().empty()) << "the gift stays above the end screen";
    pressText("CONTINUE");
    // In a running game CONTINUE starts the countdown again, so the ended game needs this check,
    // once straight after the press and once more after 60 frames.
    EXPECT_FALSE(view->getIsRunning()) << "the ended game is not resumed";
    step(60, kDt);
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_FALSE(view->getPauseBtn()->isVisible());
    EXPECT_EQ(labelTexts(view->getEndGameLayer()), shown);
    EXPECT_EQ(timeText(), "0.0000");
}

TEST_F(G2MainGameViewTest, RestartFromTheEndScreenRebuildsEverything) {
    start();
    for (int i = 0; i < 3; ++i) {
        pressSide(pathIsLeft());
        step(kJumpFrames, kDt);
    }
    info()->time = 0.0f;
    step(1, kDt);
    ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    std::vector<G2_LineItem*> old;
    for (const auto& item : view->getLineItems()) {
        old.push_back(item.get());
    }
    view->restartGame(); // what the end screen's close button does, in the frame the game ended
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    EXPECT_EQ(scoreText(), "Score: 0");
    EXPECT_EQ(timeText(), "20.0000");
    EXPECT_EQ(view->getScrollOffset(), 0.0f);
    EXPECT_EQ(view->getCharacter()->getPosition(), engine::Vec2(width() / 2, 130.0f));
    ASSERT_EQ(view->getLineItems().size(), 12u);
    for (size_t j = 0; j < 12; ++j) {
        // The heights are back to those of a first start, without the extra 250 that each jump
        // adds to the entries of the list.
        EXPECT_EQ(view->getLineItems()[j]->getPositionY(), 250.0f * static_cast<float>(j) + 50.0f);
    }
    // The search covers more than the view's own list, so an old line item still left in the scene
    // would raise the count above twelve.
    EXPECT_EQ(findAll<G2_LineItem>().size(), 12u) << "the old line items are gone";
    // Twenty frames give a fade that survived the restart time to show in the opacity.
    step(20, kDt);
    EXPECT_EQ(view->getLeftBtn()->getOpacity(), 255) << "the end's fade-out does not carry over";
    EXPECT_EQ(view->getRightBtn()->getOpacity(), 255);
    EXPECT_TRUE(view->getLeftBtn()->isEnabled());
    EXPECT_TRUE(view->getPauseBtn()->isEnabled());
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_EQ(timeText(), "20.0000");
    pressSide(pathIsLeft());
    EXPECT_EQ(info()->score, 1);
}

TEST_F(G2MainGameViewTest, ARestartDuringTheScrollPutsTheNewColumnInPlace) {
    start();
    pressSide(pathIsLeft());
    // Two frames in, the world is somewhere between 0 and -250, so the restart catches the scroll
    // halfway.
    step(2, kDt);
    press(view->getPauseBtn());
    ASSERT_NE(findFirst<PauseUtil>(), nullptr);
    EXPECT_FALSE(view->getIsRunning());
    pressText("RESTART");
    // A scroll that survived the restart would have carried the nodes on to -250 by now, so
    // finding them at 0 shows it was stopped as well as reset.
    step(kJumpFrames, kDt);
    EXPECT_EQ(findFirst<PauseUtil>(), nullptr);
    EXPECT_EQ(view->getLinesNode()->getPositionY(), 0.0f);
    EXPECT_EQ(view->getBackground()->getPositionY(), 0.0f);
    EXPECT_EQ(view->getCharacter()->getPosition(), engine::Vec2(width() / 2, 130.0f));
}

TEST_F(G2MainGameViewTest, PauseStopsTheCountdownAndResumeGoesOn) {
    start();
    pressSide(pathIsLeft());
    step(kJumpFrames, kDt);
    press(view->getPauseBtn());
    // The time is read after the pause press, so the 30 frames that follow must not change it at
    // all.
    const float time = info()->time;
    step(30, kDt);
    EXPECT_EQ(info()->time, time);
    pressText("CONTINUE");
    EXPECT_TRUE(view->getIsRunning());
    EXPECT_TRUE(view->getPauseBtn()->isEnabled());
    step(2, kDt);
    // Exactly the two frames since CONTINUE are taken off; the time spent paused is not made up.
    EXPECT_EQ(info()->time, time - 2 * kDt);
}

TEST_F(G2MainGameViewTest, CloudsDriftAcrossAndRemoveThemselves) {
    start();
    engine::Node* clouds = view->getCloudLayer();
    size_t most = 0;
    for (int i = 0; i < 60; ++i) {
        pressSide(pathIsLeft());
        step(kJumpFrames, kDt);
        info()->time = 20.0f;
        // More clouds than ever before means that one has just been added, and the newest child is
        // the last in the list.
        if (clouds->getChildrenCount() > most) {
            const engine::Node* cloud = clouds->getChildren().back().get();
            // Its height is converted to world space because the layer may have been moved by the
            // scrolling, while the limits 0 and 1280 are those of the screen.
            const float bottom = clouds->convertToWorldSpace(cloud->getPosition()).y;
            EXPECT_GE(bottom, 0.0f) << "a new cloud is wholly in the sky, whatever the scroll";
            EXPECT_LE(bottom + cloud->getContentSize().height, 1280.0f);
        }
        most = std::max(most, clouds->getChildrenCount());
    }
    ASSERT_GT(most, 0u) << "one jump in ten brings a cloud";
    for (const auto& cloud : clouds->getChildren()) {
        EXPECT_GT(cloud->getPositionX(), 0.0f);
        // With the anchor in the lower left corner, a cloud's position is its bottom edge, which
        // the height check in the loop relies on when it adds the cloud's height to reach the top.
        EXPECT_EQ(cloud->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    }
    // No jumps are made here, so no new clouds arrive. The 37 seconds also outlast the countdown,
    // so the clouds have to finish drifting and remove themselves even after the game has ended.
    step(37 * 64, kDt); // longer than the slowest drift
    EXPECT_EQ(clouds->getChildrenCount(), 0u);
}

} // namespace
