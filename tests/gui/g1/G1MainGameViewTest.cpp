/*
 * Plays game G1 through its view and compares the labels, tile pictures and character with the
 * state held by GameLogic. The board has four columns and three rows, and the tests reach it by
 * tapping tiles and pressing buttons. A round needs two steps in order: start closes the start
 * screen, and firstJump sets the countdown going. Time moves only by the frames a test steps, 64
 * of them to the second, so the tests can name the exact frame on which something has to happen.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BasePauseGame.h"
#include "gui/base/BasePreGame.h"
#include "gui/g1/G1_PauseLayer.h"
#include "gui/g1/mainGame/G1_Character.h"
#include "gui/g1/mainGame/G1_GroundItem.h"
#include "gui/g1/mainGame/G1_MainGameView.h"
#include "gui/g1/mainGame/GameLogic.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float kDt = 1.0f / 64; // seconds per frame, exact in binary

/// Game G1 in the scene, played by taps at the points a player would tap.
class G1MainGameViewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        view = G1_MainGameView::create();
        scene()->addChild(view);
        step(1, kDt);
    }

    // Leaves the clock standing at 20 seconds; it runs only after a first jump or a resume.
    void start() {
        press(buttonWithText("Start"));
        step(1, kDt);
    }

    // The rules live in one shared instance outside the view, so they are still there when a test
    // removes the view or replaces it.
    GameLogic* logic() const { return GameLogic::getInstance(); }
    st_G1_GameInfo* info() const { return logic()->getGameInfo(); }

    // Ids run along the rows, column + 4 x row, while getGrounds lists the tiles column by column.
    // The tile at column 1, row 2 therefore has id 9 but stands at index 5 of that list.
    G1_GroundItem* tile(int column, int row) const {
        return view->getGroundById(GameLogic::convertToIdx(column, row));
    }

    /// A tap in the middle of the tile's picture.
    void tapTile(int column, int row) {
        G1_GroundItem* ground = tile(column, row);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_NE(ground, nullptr);
        tap(ground->convertToWorldSpace({ground->getContentSize().width / 2, 30.0f}));
    }

    /// A neighbour of the character's cell that lies on the board and holds no item, as (column, row).
    std::pair<int, int> emptyNeighbour() const {
        std::set<int> occupied;
        for (const st_G1_ItemInfo& item : logic()->getItems()) {
            occupied.insert(item.cell);
        }
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                const int c = logic()->getColumn() + dc;
                const int r = logic()->getRow() + dr;
                // Leaves out the character's own cell, cells off the board and cells with an item.
                if ((dc || dr) && c >= 0 && c < 4 && r >= 0 && r < 3 &&
                    !occupied.count(GameLogic::convertToIdx(c, r))) {
                    return {c, r};
                }
            }
        }
        // A corner cell has just three neighbours and a set has three items, so there may be no
        // free one. Callers have to check for the negative column.
        return {-1, -1};
    }

    /// Jumps to a neighbour without an item: the first jump of a game, collecting nothing.
    void firstJump() {
        // An empty cell keeps the score at 0 and the item set whole, so tests can start the clock
        // without changing anything else.
        const auto [column, row] = emptyNeighbour();
        ASSERT_GE(column, 0);
        tapTile(column, row);
        ASSERT_TRUE(view->getIsRunning());
    }

    std::string timeText() const { return view->getTimeLabel()->getString(); }
    std::string scoreText() const { return view->getScoreLabel()->getString(); }

    G1_MainGameView* view = nullptr;
};

TEST_F(G1MainGameViewTest, ReadoutsShowTheirFirstTextsUntilTheStartThenTheGame) {
    // The labels are built with placeholder texts. "Time: 20" without decimals can be told from
    // the "Time: 20.00" that the start writes.
    EXPECT_EQ(timeText(), "Time: 20");
    EXPECT_EQ(scoreText(), "Score: 20");
    EXPECT_FALSE(view->getTimeLabel()->isVisible());
    EXPECT_FALSE(view->getScoreLabel()->isVisible());
    EXPECT_FALSE(view->getPauseBtn()->isVisible());
    EXPECT_FALSE(view->getCharacter()->isVisible());
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    ASSERT_NE(view->getPreGameLayer(), nullptr);
    EXPECT_EQ(view->getPreGameLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(view->getEndGameLayer()->getLocalZOrder(), 100);

    start();
    EXPECT_EQ(timeText(), "Time: 20.00");
    EXPECT_EQ(scoreText(), "Score: 0");
    EXPECT_TRUE(view->getTimeLabel()->isVisible());
    EXPECT_TRUE(view->getScoreLabel()->isVisible());
    EXPECT_TRUE(view->getPauseBtn()->isVisible());
    EXPECT_TRUE(view->getCharacter()->isVisible());
    EXPECT_EQ(view->getPreGameLayer(), nullptr);
    EXPECT_EQ(findLabel("Start"), nullptr) << "the start screen is gone";
}

TEST_F(G1MainGameViewTest, TilesStandOnTheGridAndFadeInOneAfterTheOther) {
    const auto& grounds = view->getGrounds();
    ASSERT_EQ(grounds.size(), 12u);
    for (size_t i = 0; i < grounds.size(); ++i) {
        // The list runs up each column of three before it goes on to the next. Index 5 is column
        // 1, row 2, and so stands at (250 + 220, 400 + 45) = (470, 445).
        const int column = static_cast<int>(i) / 3;
        const int row = static_cast<int>(i) % 3;
        EXPECT_EQ(grounds[i]->getColumn(), column);
        EXPECT_EQ(grounds[i]->getRow(), row);
        EXPECT_EQ(grounds[i]->getPosition(), engine::Vec2(250.0f * static_cast<float>(column) + 220,
                                                          200.0f * static_cast<float>(row) + 45));
        EXPECT_EQ(grounds[i]->getOpacity(), 0);
    }
    start();
    step(63, kDt); // one second after the start
    // Tile i starts fading at i x 0.1 s and takes 0.15 s.
    for (size_t i = 0; i < grounds.size(); ++i) {
        SCOPED_TRACE(i);
        // At 1.0 s tile 5 has been done since 0.65 s and tile 10 is only about to start. Tiles 6
        // to 9 are not checked; tile 9, for one, is in the middle of its fade from 0.9 to 1.05 s.
        if (i <= 5) {
            EXPECT_EQ(grounds[i]->getOpacity(), 255);
        } else if (i >= 10) {
            EXPECT_EQ(grounds[i]->getOpacity(), 0);
        }
    }
    // Two seconds after the start, well past the last tile's end at 1.1 + 0.15 = 1.25 s.
    step(64, kDt);
    for (const auto& ground : grounds) {
        EXPECT_EQ(ground->getOpacity(), 255);
    }
}

TEST_F(G1MainGameViewTest, EveryTileLiesOnTheScreenWhateverItsWidth) {
    struct Case {
        float width; // pixels, 1280 high
        // The tiles span 3 x 250 + 230 = 980 units, and 20 pixels stay free on each side. A screen
        // 1000 wide leaves 960, hence 960 / 980, while 1024 leaves 984 and the board keeps its
        // full size.
        float scale; // of the board
        bool moved;  // off its fixed design points
    };
    // The portrait screen last: the game below is played on it.
    for (const Case& c : {Case{1024, 1.0f, true}, Case{1000, 960.0f / 980, true},
                          Case{540, 500.0f / 980, true}, Case{720, 680.0f / 980, true}}) {
        SCOPED_TRACE(c.width);
        // The old view goes first and the new one is created after the size is set, so that it is
        // laid out for the new screen.
        view->removeFromParent();
        step(1, kDt);
        setScreenSize(c.width, 1280);
        view = G1_MainGameView::create();
        scene()->addChild(view);
        step(1, kDt);

        EXPECT_FLOAT_EQ(view->getBoard()->getScaleX(), c.scale);
        for (const auto& ground : view->getGrounds()) {
            EXPECT_GE(ground->convertToWorldSpace({0, 0}).x, 20.0f - 1e-3f);
            EXPECT_LE(ground->convertToWorldSpace({230, 0}).x, c.width - 20.0f + 1e-3f);
        }
        // The list's first tile is in column 0 and its last in column 3, so these two give the
        // outer edges of the board.
        const float left = view->getGrounds().front()->convertToWorldSpace({0, 0}).x;
        const float right = view->getGrounds().back()->convertToWorldSpace({230, 0}).x;
        if (c.moved) {
            EXPECT_NEAR(left, c.width - right, 1e-3f) << "centred";
        } else {
            EXPECT_FLOAT_EQ(left, 220.0f) << "fixed design points";
        }
    }
    // The far column answers taps on a portrait screen too.
    start();
    // A jump reaches only neighbouring tiles, so the character walks right one column at a time.
    // Three jumps are enough from column 0, and the guard ends the loop if a tap is not taken.
    for (int guard = 0; guard < 3 && logic()->getColumn() < 3; ++guard) {
        tapTile(logic()->getColumn() + 1, logic()->getRow());
    }
    EXPECT_EQ(logic()->getColumn(), 3);
}

TEST_F(G1MainGameViewTest, TheCharacterLandsOnItsStartCellAndItemsShowOnTheirTiles) {
    start();
    // Twenty frames are 0.3125 s. The third item of a set is fully shown after 2 x 0.075 + 0.1 =
    // 0.25 s, so all the items have finished fading in.
    step(20, kDt);
    EXPECT_EQ(view->getCharacter()->getPosition(), logic()->getPosition());
    std::set<int> cells;
    for (const st_G1_ItemInfo& item : logic()->getItems()) {
        cells.insert(item.cell);
        G1_GroundItem* ground = view->getGroundById(item.cell);
        EXPECT_TRUE(ground->hasItem());
        EXPECT_TRUE(ground->getItemSprite()->isVisible());
        EXPECT_EQ(ground->getItemSprite()->getOpacity(), 255);
        EXPECT_EQ(ground->getItemSprite()->getParent(), ground);
        const std::string image = ground->getItemSprite()->getImagePath();
        if (item.kind == 1) {
            EXPECT_EQ(image, "g1/it7.png");
        } else {
            // In "g1/it3.png" the digit is the character at index 5. Ordinary items use the
            // pictures 1 to 5, and kind 1 has picture 7 to itself.
            EXPECT_TRUE(image.size() == 10 && image.rfind("g1/it", 0) == 0 && image[5] >= '1' &&
                        image[5] <= '5')
                << image;
        }
    }
    for (const auto& ground : view->getGrounds()) {
        if (!cells.count(ground->getId())) {
            EXPECT_FALSE(ground->hasItem());
            EXPECT_FALSE(ground->getItemSprite()->isVisible());
        }
    }
}

TEST_F(G1MainGameViewTest, TheCountdownStaysAtTwentyUntilTheFirstJump) {
    start();
    // Two seconds pass, which a running clock would show.
    step(128, kDt);
    EXPECT_EQ(timeText(), "Time: 20.00");
    EXPECT_FALSE(view->getIsRunning());

    firstJump();
    EXPECT_TRUE(logContains("-132: "));
    step(64, kDt);
    // Exact equality holds because 1/64 has no rounding error in binary: 64 frames take exactly 1
    // from 20.
    EXPECT_EQ(info()->time, 19.0f);
    EXPECT_EQ(timeText(), "Time: 19.00");
    EXPECT_EQ(view->getCharacter()->getPosition(), logic()->getPosition());
}

TEST_F(G1MainGameViewTest, ATileTwoAwayIsRefusedWithoutAnyFeedback) {
    start();
    step(1, kDt);
    // Goes right from columns 0 and 1 and left from columns 2 and 3, so the target is on the board
    // and only its distance can be the reason for the refusal.
    const int column = logic()->getColumn() < 2 ? logic()->getColumn() + 2 : logic()->getColumn() - 2;
    // A refused jump must not write to the log either, so the number of lines is compared
    // afterwards.
    const size_t logged = logLines().size();
    tapTile(column, logic()->getRow());
    step(30, kDt);
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_NE(logic()->getColumn(), column);
    EXPECT_EQ(logLines().size(), logged);
    EXPECT_EQ(timeText(), "Time: 20.00");
}

TEST_F(G1MainGameViewTest, CollectingAnItemUpdatesTheScoreAndFliesItsPictureAway) {
    // Seed 1 gives a start cell with an ordinary item next to it.
    start();
    const st_G1_ItemInfo* near = nullptr;
    for (const st_G1_ItemInfo& item : logic()->getItems()) {
        // checkJumpTo only asks whether the cell can be reached and moves nothing. With several
        // matches the last one is taken.
        if (item.kind == 0 && logic()->checkJumpTo(item.cell % 4, item.cell / 4)) {
            near = &item;
        }
    }
    ASSERT_NE(near, nullptr);
    // Column and row are copied before the tap, because the jump takes the item out of the list
    // that near points into.
    const int column = near->cell % 4;
    const int row = near->cell / 4;
    G1_GroundItem* ground = tile(column, row);
    engine::Sprite* picture = ground->getItemSprite();
    tapTile(column, row);
    // The item is gone from the tile at once, but its picture is still in flight and is checked
    // half a second later.
    EXPECT_FALSE(ground->hasItem());
    EXPECT_EQ(scoreText(), "Score: 1");
    step(32, kDt); // 0.5 s: risen above the tile and faded out
    EXPECT_EQ(picture->getPositionY(), ground->getContentSize().height + 100);
    EXPECT_EQ(picture->getOpacity(), 0);
}

TEST_F(G1MainGameViewTest, TheEndComesOnTheFirstFrameAtOrBelowZeroShowingZero) {
    struct Case {
        float left; // seconds on the clock after the first jump
        int framesToEnd;
    };
    // Two frames' worth reaches exactly zero on the second frame. One and a half leaves half a
    // frame after the first and would fall below zero on the second, where the clock must still
    // read 0. Half a frame ends at once.
    for (const Case& c : {Case{2 * kDt, 2}, Case{1.5f * kDt, 2}, Case{0.5f * kDt, 1}}) {
        SCOPED_TRACE(c.left);
        // Only the first pass still has a start screen; the later ones go on from the end screen
        // of the pass before.
        if (view->getPreGameLayer()) {
            start();
        } else {
            press(buttonWithText("Restart"));
            step(1, kDt);
        }
        firstJump();
        // Set after the jump, since the start and the restart both put the clock back to 20.
        info()->time = c.left;
        for (int frame = 1; frame < c.framesToEnd; ++frame) {
            step(1, kDt);
            EXPECT_FALSE(view->getEndGameLayer()->isVisible()) << "frame " << frame;
        }
        step(1, kDt);
        EXPECT_TRUE(view->getEndGameLayer()->isVisible());
        EXPECT_FALSE(view->getIsRunning());
        EXPECT_EQ(info()->time, 0.0f);
        EXPECT_EQ(timeText(), "Time: 0.00");
        EXPECT_NE(findLabel("Score: " + std::to_string(info()->score)), nullptr);
        EXPECT_NE(findLabel("Time out!"), nullptr);
        EXPECT_TRUE(logic()->ended);
        step(10, kDt);
        EXPECT_EQ(timeText(), "Time: 0.00") << "the clock stays at zero after the end";
    }
}

TEST_F(G1MainGameViewTest, AfterTheEndTapsAreIgnoredUntilTheRestartButton) {
    start();
    firstJump();
    // One frame's worth of time, so the next step ends the round.
    info()->time = kDt;
    step(1, kDt);
    ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    const int column = logic()->getColumn();
    const int row = logic()->getRow();

    // Straight to the rules too: the ended flag refuses what the end screen would have swallowed.
    GameLogic::getInstance()->jumpTo(column == 0 ? 1 : column - 1, row);
    tapTile(column == 0 ? 1 : column - 1, row);
    EXPECT_EQ(logic()->getColumn(), column);
    EXPECT_EQ(logic()->getRow(), row);

    press(buttonWithText("Restart"));
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    EXPECT_FALSE(logic()->ended);
    EXPECT_EQ(timeText(), "Time: 20.00");
    EXPECT_EQ(scoreText(), "Score: 0");
    EXPECT_FALSE(view->getIsRunning());
    step(1, kDt);
    // After a restart the countdown waits for a first jump again, so the second round's 20 seconds
    // begin to run here.
    firstJump();
    step(64, kDt);
    EXPECT_EQ(timeText(), "Time: 19.00");
}

TEST_F(G1MainGameViewTest, PauseAndResumeBeforeTheFirstJumpStartsTheCountdown) {
    start();
    press(view->getPauseBtn());
    step(1, kDt);
    G1_PauseLayer* pause = findFirst<G1_PauseLayer>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getLocalZOrder(), 999999);
    step(64, kDt);
    EXPECT_EQ(timeText(), "Time: 20.00") << "no countdown while paused";

    press(buttonWithText("Resume"));
    EXPECT_EQ(findFirst<G1_PauseLayer>(), nullptr);
    // A resume sets the game running even though it was not running before the pause. The clock
    // therefore starts without a jump and shows 19.00 one second later.
    EXPECT_TRUE(view->getIsRunning());
    step(64, kDt);
    EXPECT_EQ(timeText(), "Time: 19.00");
}

TEST_F(G1MainGameViewTest, ATileHeldWhileASecondFingerPausesDoesNotMoveWhenLifted) {
    start();
    firstJump();
    step(10, kDt);
    const auto [column, row] = emptyNeighbour();
    ASSERT_GE(column, 0);
    const engine::Vec2 onTile =
        tile(column, row)->convertToWorldSpace({tile(column, row)->getContentSize().width / 2, 30.0f});
    const engine::Vec2 pause = centreOf(view->getPauseBtn());
    // The numbers are two fingers. Finger 0 is already down on the tile when finger 1 opens the
    // pause screen, so the pause screen did not see that touch begin and cannot swallow it; the
    // tile's jump has to be refused in another way.
    touchDown(onTile, 0);
    touchDown(pause, 1);
    touchUp(pause, 1);
    ASSERT_FALSE(findAll<BasePauseGame>().empty());
    // Read once the pause screen is up. Sixty frames, nearly a second, go by before it is
    // compared.
    const std::string time = timeText();
    const int atColumn = logic()->getColumn();
    const int atRow = logic()->getRow();

    touchUp(onTile, 0);
    step(60, kDt);
    EXPECT_EQ(logic()->getColumn(), atColumn);
    EXPECT_EQ(logic()->getRow(), atRow);
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_EQ(timeText(), time) << "the countdown stays stopped under the pause screen";
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
}

TEST_F(G1MainGameViewTest, TheLastItemOfASetBringsTheNextSetFadingInOneAfterTheOther) {
    start();
    // Collect items until exactly one is left, then jump onto it from next door.
    for (int guard = 0; guard < 200 && logic()->getItems().size() != 1; ++guard) {
        // A copy, because the tap below may take this item out of the list.
        const st_G1_ItemInfo target = logic()->getItems().front();
        // The sign of the distance, one step in each direction: from column 1, row 2 to cell 7,
        // which is column 3, row 1, it gives dc = 1 and dr = -1. An item met on the way is
        // collected too, so the set shrinks by one at a time and the loop can stop at one.
        const int dc = (target.cell % 4 > logic()->getColumn()) - (target.cell % 4 < logic()->getColumn());
        const int dr = (target.cell / 4 > logic()->getRow()) - (target.cell / 4 < logic()->getRow());
        tapTile(logic()->getColumn() + dc, logic()->getRow() + dr);
        step(1, kDt);
    }
    ASSERT_EQ(logic()->getItems().size(), 1u);
    // Copied again, since the last jump replaces the whole set and the checks after it still need
    // this item's cell and kind.
    const st_G1_ItemInfo last = logic()->getItems().front();
    // Stops next door to the item. No other item is left, so these jumps collect nothing, and the
    // check after the loop confirms it.
    while (!logic()->checkJumpTo(last.cell % 4, last.cell / 4)) {
        const int dc = (last.cell % 4 > logic()->getColumn()) - (last.cell % 4 < logic()->getColumn());
        const int dr = (last.cell / 4 > logic()->getRow()) - (last.cell / 4 < logic()->getRow());
        tapTile(logic()->getColumn() + dc, logic()->getRow() + dr);
    }
    ASSERT_EQ(logic()->getItems().size(), 1u);
    const int score = info()->score;
    G1_GroundItem* collected = view->getGroundById(last.cell);

    tapTile(last.cell % 4, last.cell / 4);
    // Only an item of kind 0 adds a point, so the expected score depends on what the last item
    // happens to be.
    EXPECT_EQ(scoreText(), "Score: " + std::to_string(score + (last.kind == 0 ? 1 : 0)));
    EXPECT_FALSE(collected->getItemSprite()->isVisible()) << "hidden by the new set at once";
    const auto& items = logic()->getItems();
    ASSERT_EQ(items.size(), 3u);
    // Item j calls showItem after j x 0.075 s and then fades in over 0.1 s.
    step(1, kDt);
    // About 0.066 s after the jump the first item is partly faded in, while the third waits until
    // 0.15 s. The twenty frames further down bring every item past 0.25 s.
    step(1, 0.05f);
    EXPECT_GT(view->getGroundById(items[0].cell)->getItemSprite()->getOpacity(), 0);
    EXPECT_EQ(view->getGroundById(items[2].cell)->getItemSprite()->getOpacity(), 0);
    step(20, kDt);
    for (const st_G1_ItemInfo& item : items) {
        EXPECT_TRUE(view->getGroundById(item.cell)->getItemSprite()->isVisible());
        EXPECT_EQ(view->getGroundById(item.cell)->getItemSprite()->getOpacity(), 255);
    }
}

TEST_F(G1MainGameViewTest, ATouchBeginningOffTheTileIsNotClaimedByIt) {
    start();
    step(1, kDt);
    const auto [column, row] = emptyNeighbour();
    ASSERT_GE(column, 0);
    G1_GroundItem* ground = tile(column, row);
    // Begins just right of the tile's touch area, ends on it.
    const engine::Vec2 outside = ground->convertToWorldSpace({ground->getContentSize().width + 12, 30.0f});
    const engine::Vec2 inside = ground->convertToWorldSpace({ground->getContentSize().width / 2, 30.0f});
    const int before = logic()->getColumn();
    // A tile takes a touch only if it begins there. The starting point is 12 units past the edge,
    // inside the gap of 250 - 230 = 20 units between two tiles, so the neighbour does not claim it
    // either.
    touchDown(outside);
    touchUp(inside);
    EXPECT_EQ(logic()->getColumn(), before);
    EXPECT_FALSE(view->getIsRunning());
}

TEST_F(G1MainGameViewTest, TheRulesForgetAViewThatIsGone) {
    EXPECT_EQ(logic()->getView(), view);
    view->removeFromParent();
    step(1, kDt);
    // The rules outlive the view, so a pointer left here would dangle after the removal.
    EXPECT_EQ(logic()->getView(), nullptr);
    // A fixed seed gives the restart below the same board on every run.
    srand48(4);
    logic()->restart();
    // Without a view the rules still have to work through a restart and a jump. The target is the
    // character's own cell, so nothing is collected and the three items remain.
    logic()->jumpTo(logic()->getColumn(), logic()->getRow());
    EXPECT_EQ(logic()->getItems().size(), 3u);
}

} // namespace
