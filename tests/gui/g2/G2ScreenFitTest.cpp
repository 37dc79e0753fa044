/*
 * Checks that game G2 fits screens of several shapes. For each shape the fixture removes the view
 * its base has made, sets the screen size, then creates a new view and starts a game on it, in
 * that order. One test measures the line pieces in world coordinates, then climbs and measures the
 * character on the end pieces. The other forces the countdown to zero and measures the character
 * after its fall.
 */
#include <ostream>
#include <string>

#include "engine/base/Rect.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/g2/mainGame/G2_Character.h"
#include "gui/g2/mainGame/G2_LineItem.h"
#include "gui/g2/mainGame/G2_MainGameView.h"
#include "tests/gui/g2/G2Fixture.h"

namespace {

constexpr int kJumpFrames = 13; // frames that cover a 0.2 s jump

struct Screen {
    const char* name;
    float width; // pixels
    float height;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

/// The world box of node's content.
engine::Rect worldBox(engine::Node* node) {
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    // Converting both corners brings scale into the box: content 100 wide shown at scale 0.5 gives
    // a box 50 wide. This holds for nodes that are not rotated.
    const engine::Vec2 high =
        node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// Game G2 on screens of several shapes, played to the end pieces of the four-piece lines.
class G2ScreenFitTest : public G2Fixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        G2Fixture::SetUp();
        view->removeFromParent();
        setScreenSize(GetParam().width, GetParam().height);
        view = G2_MainGameView::create();
        scene()->addChild(view);
        step(1, kDt);
        pressText("START GAME");
        step(1, kDt);
    }

    // A box that just touches an edge passes. The top edge takes no part in the answer.
    bool onScreen(const engine::Rect& box) const {
        return box.getMinX() >= 0.0f && box.getMaxX() <= width() && box.getMinY() >= 0.0f;
    }
};

TEST_P(G2ScreenFitTest, EveryPieceAndTheCharacterOnAnEndPieceStayOnTheScreen) {
    for (const auto& line : view->getLineItems()) {
        for (const auto& piece : line->getItems()) {
            EXPECT_TRUE(onScreen(worldBox(piece.get())))
                << "a piece at x " << piece->getPositionX() << " is cut off by the screen's edge";
        }
    }

    int endPieces = 0;
    // The cap of 200 jumps ends the loop even on a path that seldom meets an end piece; the count
    // after the loop then reports it.
    for (int jump = 0; jump < 200 && endPieces < 4; ++jump) {
        press(pathIsLeft() ? view->getLeftBtn() : view->getRightBtn());
        step(kJumpFrames, kDt);
        info()->time = 20.0f; // a long climb outlasts the countdown
        const int index = logic()->getCurIdx();
        // Indexes 0 and 3 are the two ends of a four-piece line, where the character comes closest
        // to the sides.
        if (logic()->getCurrentLine().type != st_G2_Line::EVENT || (index != 0 && index != 3)) {
            continue;
        }
        ++endPieces;
        const engine::Rect character = worldBox(view->getCharacter());
        EXPECT_TRUE(onScreen(character)) << "on end piece " << index;
        for (engine::MenuItemSprite* button : {view->getLeftBtn(), view->getRightBtn()}) {
            EXPECT_FALSE(character.intersectsRect(worldBox(button)))
                << "on end piece " << index << " the character hides behind a direction button";
        }
    }
    EXPECT_EQ(endPieces, 4) << "the path did not reach the end pieces often enough";
}

TEST_P(G2ScreenFitTest, TheCharacterFallsOutOfSightAtTheEnd) {
    press(view->getLeftBtn());
    step(kJumpFrames, kDt);
    info()->time = 0.0f;
    step(1, kDt);
    ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    step(48, kDt); // 0.75 s: the fall is over
    EXPECT_FALSE(view->getCharacter()->isJumping());
    EXPECT_LE(view->getCharacter()->getPositionY(), -100.0f);
    // The position alone does not tell how tall the character is, so the top of its box is
    // measured as well.
    EXPECT_LE(worldBox(view->getCharacter()).getMaxY(), 0.0f)
        << "the character still shows above the bottom edge";
}

constexpr Screen kScreens[] = {
    {"design", 720.0f, 1280.0f},
    {"tall", 1080.0f, 2400.0f},
    {"wider", 1200.0f, 1600.0f},
    {"tablet", 2048.0f, 1536.0f}, // wide enough for the field at full size
};

// The names become part of the test names, so GoogleTest needs them unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Screens, G2ScreenFitTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

} // namespace
