#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/runtime/Action.h"
#include "tests/gui/g3/G3Fixture.h"

namespace {

class G3BeltTest : public G3Fixture {
protected:
    /// Starts a game whose first dishes are drawn from srand48(seed); gives the kinds of the seven
    /// dishes the restart creates, then those of the next `more` dishes.
    std::vector<G3_FoodId> startWithSeed(long seed, int more = 0) {
        // The first seeding is for the preview, which uses up draws; the second rewinds the
        // generator so that the game draws the same kinds. This works as long as the game takes
        // one draw for each dish and nothing else draws in between.
        srand48(seed);
        std::vector<G3_FoodId> kinds = upcomingKinds(g3::kDishesAtRestart + more);
        srand48(seed);
        start();
        return kinds;
    }

    /// Dishes follow each other 170 apart on the belt, the newest at screen x = width - 85 once the
    /// belt has come to rest. Dishes leave at the start of a step, so the oldest may have gone out of
    /// sight in the last move.
    void expectEvenlySpacedDishes() const {
        // Call this with the belt at rest: in the middle of a move the newest dish is not yet at
        // its place.
        const std::vector<float> xs = dishWorldXs();
        ASSERT_FALSE(xs.empty());
        for (size_t i = 1; i < xs.size(); ++i) {
            EXPECT_FLOAT_EQ(xs[i] - xs[i - 1], g3::kStep) << "dish " << i;
        }
        EXPECT_FLOAT_EQ(xs.back(), width() - 85);
        EXPECT_GE(xs.front() + 150, -g3::kStep) << "no dish stays that was out of sight before the move";
    }

    // The belt's x is -170 for each dish added since the restart, so seven dishes give -1190 and
    // one bite more gives -1360.
    float beltX() const { return view->getBelt()->getPositionX(); }
};

struct FillCase {
    const char* shape;
    float width, height; // screen in pixels
    size_t remaining;    // dishes left on the belt of the seven created
    float oldestX;       // screen x of the oldest dish
};

// The seven dishes of a restart stand 170 apart up to the screen's right edge minus 85; those whose
// centre is already left of the screen are dropped again, so the oldest may be partly off screen.
TEST_F(G3BeltTest, ARestartCreatesSevenDishesAndDropsThoseWhoseCentreIsOffScreen) {
    const FillCase cases[] = {
        {"9:16", 720, 1280, 5, -45},   // its right edge on screen, as the centre
        {"9:20", 1080, 2400, 4, -19},  // W 576
        {"9:21", 1080, 2520, 4, -46},  // W 549
        {"3:4", 1536, 2048, 6, 25},    // W 960: the dish at -145 shows only 5 points, and goes
        {"widest", 1024, 1280, 6, 89}, // the widest view the engine keeps
        {"800", 800, 1280, 5, 35},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.shape);
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        setScreenSize(c.width, c.height);
        createView();
        EXPECT_TRUE(view->getFoods().empty()) << "the belt is empty until the start";

        const std::vector<G3_FoodId> kinds = startWithSeed(5);
        EXPECT_FLOAT_EQ(beltX(), -1190);
        EXPECT_EQ(view->getBelt()->getName(), "-1190.000000");
        ASSERT_EQ(view->getFoods().size(), c.remaining);
        EXPECT_FLOAT_EQ(dishWorldXs().front(), c.oldestX);
        expectEvenlySpacedDishes();
        for (size_t i = 0; i < c.remaining; ++i) {
            EXPECT_EQ(view->getFoods()[i]->getId(), kinds[kinds.size() - c.remaining + i]) << "dish " << i;
            EXPECT_FALSE(view->getFoods()[i]->isSelected());
            EXPECT_EQ(view->getFoods()[i]->getParent(), view->getBelt());
            EXPECT_FLOAT_EQ(worldOf(view->getFoods()[i]).y, 310);
        }
        EXPECT_EQ(findAll<G3_FoodItem>().size(), c.remaining) << "the dropped dishes left the scene";
    }
}

TEST_F(G3BeltTest, TheDishToMatchShowsAtLeastItsHalfOnPhonesAndTablets) {
    struct Screen {
        float width, height; // pixels
    };
    const Screen screens[] = {{720, 1280},  {768, 1024},  {1200, 1920}, {1536, 2048},
                              {1080, 2340}, {1080, 2400}, {1080, 2520}, {480, 800}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        setScreenSize(screen.width, screen.height);
        createView();
        startWithSeed(5);
        for (int eaten = 0; eaten < 3; ++eaten) {
            ASSERT_NE(nextOrder(), nullptr);
            const float x = worldOf(nextOrder()).x;
            const float dishWidth = nextOrder()->getContentSize().width;
            EXPECT_GE(x + dishWidth / 2, 0.0f) << "after " << eaten << " dishes eaten";
            EXPECT_LE(x + dishWidth, width());
            feed();
            step(20, kDt);
        }
    }
}

TEST_F(G3BeltTest, AWrongButtonChangesNothingButTheFirstPressStartsTheCountdown) {
    createView();
    startWithSeed(3);
    const std::vector<float> before = dishWorldXs();
    const G3_FoodId order = nextOrder()->getId();
    audio()->clearCalls();

    step(30, kDt);
    EXPECT_EQ(timeText(), "20.00") << "waiting for the first press";
    EXPECT_FALSE(view->getIsRunning());

    pressFood(wrongKind());
    EXPECT_TRUE(view->getIsRunning());
    // 32 frames of 1/64 s are exactly 0.5 s, taken from 20.
    step(32, kDt);
    EXPECT_EQ(timeText(), "19.50");
    EXPECT_EQ(view->getScore(), 0);
    EXPECT_EQ(scoreText(), "0") << "the running countdown writes the bare score";
    EXPECT_EQ(dishWorldXs(), before);
    EXPECT_EQ(nextOrder()->getId(), order);
    EXPECT_FLOAT_EQ(beltX(), -1190);
    EXPECT_EQ(view->getBelt()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(view->getCharacter()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(audio()->getCalls().empty()) << "no sound for a wrong press";

    // The wrong press above tried one kind; this tries each of the other kinds, since a single one
    // could be refused by chance.
    for (int kind = 0; kind < g3::kFoodKinds; ++kind) {
        if (static_cast<G3_FoodId>(kind) != order) {
            pressFood(static_cast<G3_FoodId>(kind));
        }
    }
    step(1, kDt);
    EXPECT_EQ(view->getScore(), 0);
    EXPECT_EQ(dishWorldXs(), before);
}

TEST_F(G3BeltTest, TheRightButtonEatsTheOldestDishThatStillHoldsFood) {
    createView();
    const std::vector<G3_FoodId> kinds = startWithSeed(11, 3);
    // The reference keeps the dish alive after the belt has dropped it, so its parent can still be
    // read at the end of the test.
    const engine::RefPtr<G3_FoodItem> first = nextOrder();
    ASSERT_EQ(first, view->getFoods().front());
    const float firstX = worldOf(first).x;
    const size_t before = view->getFoods().size();

    feed();
    EXPECT_TRUE(first->isSelected());
    // The dish node stays on the belt and just its food is hidden, which is how it can ride on
    // empty.
    EXPECT_FALSE(first->getFoodSprite()->isVisible());
    EXPECT_EQ(view->getScore(), 1);
    EXPECT_EQ(scoreText(), "1");
    EXPECT_EQ(effectCount("sound/chewinng.mp3"), 1);
    EXPECT_EQ(view->getCharacter()->getNumberOfRunningActions(), 1u) << "chewing";
    EXPECT_EQ(view->getBelt()->getName(), "-1360.000000");
    EXPECT_EQ(nextOrder(), view->getFoods()[1]) << "the empty dish is passed over";
    EXPECT_EQ(view->getFoods().size(), before) << "the new dish comes at the end of the move";

    step(13, kDt); // just past 0.2 s
    EXPECT_FLOAT_EQ(beltX(), -1360);
    EXPECT_EQ(view->getBelt()->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(view->getFoods().size(), before + 1);
    // Indexes 0 to 6 went to the restart, so the first dish added in play has kinds[7]. That is
    // why three more kinds were asked for.
    EXPECT_EQ(view->getFoods().back()->getId(), kinds[g3::kDishesAtRestart]);
    EXPECT_FLOAT_EQ(worldOf(first).x, firstX - 170) << "the eaten dish rides on, empty";
    EXPECT_EQ(view->getFoods().front(), first) << "it leaves only at a later step";

    feed();
    // On the 720 screen the eaten dish went from 125 to -45 in the first step; the start of this
    // second step takes it off.
    step(13, kDt);
    EXPECT_EQ(view->getScore(), 2);
    EXPECT_NE(view->getFoods().front(), first) << "out of sight after the first step, dropped at the second";
    EXPECT_EQ(first->getParent(), nullptr);
    expectEvenlySpacedDishes();
}

TEST_F(G3BeltTest, TwoQuickPressesFinishTheFirstStepAtOnceSoNoDishIsLost) {
    createView();
    const std::vector<G3_FoodId> kinds = startWithSeed(21, 6);

    feed();
    step(4, kDt); // 1/16 s: the belt is on its way
    // Being strictly between both stops shows that the belt is caught in mid-move, without tying
    // the test to its exact place.
    EXPECT_GT(beltX(), -1360);
    EXPECT_LT(beltX(), -1190);
    // A press in mid-move first completes the running step, with its new dish, and then begins its
    // own. Replacing the move instead would lose that dish and leave the belt off its 170 grid.
    feed();
    EXPECT_FLOAT_EQ(beltX(), -1360) << "the first step snapped to its target";
    EXPECT_EQ(view->getFoods().back()->getId(), kinds[7]) << "with its new dish";
    EXPECT_EQ(view->getBelt()->getNumberOfRunningActions(), 1u) << "the second step is under way";
    EXPECT_EQ(view->getBelt()->getName(), "-1530.000000");
    feed(); // at once: the second step ends before the third begins
    EXPECT_FLOAT_EQ(beltX(), -1530);
    step(13, kDt);

    EXPECT_EQ(view->getScore(), 3);
    EXPECT_FLOAT_EQ(beltX(), -1700);
    EXPECT_FLOAT_EQ(std::fmod(beltX(), 170.0f), 0.0f);
    // Three steps: three new dishes, in the order drawn; three of the old ones left the screen.
    const auto& foods = view->getFoods();
    // The sizes are unsigned, so with fewer than three dishes the subtraction below would wrap
    // round to a huge index.
    ASSERT_GE(foods.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(foods[foods.size() - 3 + static_cast<size_t>(i)]->getId(),
                  kinds[7 + static_cast<size_t>(i)]);
    }
    EXPECT_EQ(findAll<G3_FoodItem>().size(), foods.size());
    expectEvenlySpacedDishes();
}

TEST_F(G3BeltTest, ManyQuickPressesKeepTheBeltOnItsSteps) {
    createView();
    startWithSeed(8);
    for (int press = 1; press <= 40; ++press) {
        feed();
        step(press % 3, kDt); // 0, 1/64 or 2/64 s between presses, all within a step
        SCOPED_TRACE(press);
        // The score counts at the press, so it must match even when no frame has passed since the
        // last one.
        ASSERT_EQ(view->getScore(), press);
    }
    step(13, kDt);
    // 40 steps from -1190 end at -7990. A step cut short or run twice would show here.
    EXPECT_FLOAT_EQ(beltX(), -1190 - 40 * 170.0f);
    EXPECT_LE(view->getFoods().size(), 6u) << "the dishes off screen went away";
    expectEvenlySpacedDishes();
    for (const auto& food : view->getFoods()) {
        // At rest the order stands at 125, left of the character at 250, so the dishes further
        // right have not had their turn.
        EXPECT_TRUE(worldOf(food).x < 250 || !food->isSelected())
            << "no dish right of the character is eaten";
    }
}

TEST_F(G3BeltTest, BeltPiecesStayInOrderUnderTheDishesAsTheyRecycle) {
    createView();
    // Before the start the ten pieces lie one point apart from the screen's left edge.
    for (size_t i = 0; i < view->getPieces().size(); ++i) {
        EXPECT_FLOAT_EQ(worldOf(view->getPieces()[i]).x, 121.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(worldOf(view->getPieces()[i]).y, 295);
    }
    startWithSeed(4);
    int recycled = 0;
    for (int press = 0; press <= 30; ++press) {
        SCOPED_TRACE(press);
        const auto& pieces = view->getPieces();
        ASSERT_EQ(pieces.size(), 10u);
        for (size_t j = 1; j < pieces.size(); ++j) {
            // Once the game has started the pieces touch, 120 apart, so ten of them cover 1200
            // points.
            EXPECT_FLOAT_EQ(worldOf(pieces[j]).x - worldOf(pieces[j - 1]).x, 120) << "piece " << j;
        }
        const float left = worldOf(pieces.front()).x;
        EXPECT_LE(left, 0.0f) << "the belt reaches the left edge";
        // A step moves the belt 170 and a piece is 120 wide, so the front piece may lie up to 290
        // out of sight before it goes round.
        EXPECT_GE(left, -120.0f - 170.0f) << "no more than one step's worth of pieces out of sight";
        EXPECT_GE(left + 1200, width()) << "and the right edge";
        // A dish is taken as 150 wide from its left edge, so the belt must reach that far past the
        // newest one.
        EXPECT_GE(left + 1200, dishWorldXs().back() + 150) << "every dish stands on the belt";

        // A copy of the order before the step, because the view's own list changes as pieces go
        // round.
        const std::vector<engine::Node*> order(pieces.begin(), pieces.end());
        feed();
        step(13, kDt);
        // Adds one for a step that changed the front piece, however many pieces went round in it.
        recycled += view->getPieces().front() != order.front();
    }
    EXPECT_GT(recycled, 15) << "pieces went round from the left end to the right";
    EXPECT_TRUE(logContains("-320: "));
}

} // namespace
