/*
 * Checks the two overlays a main view carries: the start screen keeps touches from the view
 * beneath while it shows, and the end screen prints a score without any words around it.
 */
#include "gui/base/BaseOverlay.h"

#include <string>
#include <vector>

#include "tests/gui/base/FrameworkFixture.h"
#include "tests/gui/base/ProbeScreens.h"

namespace {

class OverlayTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        addGame(probeScreens());
    }
};

TEST_F(OverlayTest, TheStartScreenTakesATouchOnlyWhileVisible) {
    const engine::Vec2 corner{20.0f, 20.0f};
    tap(corner);
    EXPECT_EQ(game->touchesBeneath, 0);
    game->preGameLayer->setVisible(false);
    tap(corner);
    EXPECT_EQ(game->touchesBeneath, 1);
}

TEST_F(OverlayTest, TheEndScreenShowsTheBareNumber) {
    struct Case {
        int score;
        const char* shown;
    };
    const Case cases[] = {{0, "0"}, {-15, "-15"}, {7, "7"}, {120034, "120034"}};
    // The placeholder is the handle to the label, so the search has to come before the first
    // setScore().
    engine::Label* label = findLabel("10000");
    ASSERT_NE(label, nullptr) << "the placeholder shows until the first score";
    for (const Case& c : cases) {
        game->endGameLayer->setScore(c.score);
        EXPECT_EQ(label->getString(), c.shown);
    }
}

} // namespace
