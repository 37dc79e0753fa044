/*
 * Checks which actors a wave brings in, where they stand, and how they leave play again. Waves go
 * in through the spawner with a number r that picks the kind, and the tests then read the lists of
 * inPlay() and the children of the world layer. The random test replays the drand48 stream by its
 * own copy of the rules, so seed and draw order tie both halves together. The later tests pass r
 * by hand, and follow branches and pooled actors through retireBranches and returnAll, which reach
 * into the state shared through H4_CharManager.
 */
#include <cstdlib>
#include <vector>

#include "engine/runtime/FileUtils.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "gui/h4/mainGame/H4_CharManager.h"
#include "gui/h4/mainGame/H4_Emnemy.h"
#include "gui/h4/mainGame/H4_Squirrel.h"
#include "tests/gui/h4/H4WavesFixture.h"
#include "tests/support/TempAssetDir.h"

namespace {

class H4WaveSpawnerTest : public H4WavesFixture {};

// Keeps the order of the list, so comparing two results checks the order of arrival as well as the
// places.
template <typename T> std::vector<float> xsOf(const std::vector<engine::RefPtr<T>>& list) {
    std::vector<float> xs;
    for (const auto& actor : list) {
        xs.push_back(actor->getPositionX());
    }
    return xs;
}

TEST_F(H4WaveSpawnerTest, AWaveDrawsOnceForItsKindThenOnceForABallsPlaceOrALane) {
    constexpr long kSeed = 20;
    constexpr int kWaves = 60;
    srand48(kSeed);
    for (int i = 0; i < kWaves; ++i) {
        spawner.spawn(H4_WaveSpawner::drawWave(), kTop);
    }
    // The first draw after all waves marks how far the stream was used; one draw too many or too
    // few in any wave shifts it.
    const long nextDraw = lrand48();

    // The same stream read by the rules: r from 1 to 100 in bands, a ball anywhere across the shaft
    // but its margin, a bird or a squirrel on the left lane for an even draw.
    srand48(kSeed);
    // On a 720-wide screen this is 720 - 120 - 100 = 500, so a ball lands from 110 to 609, just
    // short of the right lane at 610.
    const long ballSpan = static_cast<long>(width() - 2 * kWall - 100.0f);
    std::vector<float> balls, birds, squirrels;
    size_t archers = 0;
    size_t cots = 0;
    for (int i = 0; i < kWaves; ++i) {
        const long r = lrand48() % 100 + 1;
        if (r <= 5) {
            balls.push_back(static_cast<float>(lrand48() % ballSpan + static_cast<long>(leftLane())));
        } else if (r <= 25) {
            // From 6 to 25 the wave is empty and takes no second draw.
            continue;
        } else if (r <= 50) {
            birds.push_back(lrand48() % 2 == 0 ? leftLane() : rightLane());
        } else if (r <= 75) {
            squirrels.push_back(lrand48() % 2 == 0 ? leftLane() : rightLane());
        } else if (r <= 90) {
            ++archers;
        } else {
            ++cots;
        }
    }
    EXPECT_EQ(lrand48(), nextDraw);

    const H4_WaveSpawner::InPlay& actors = spawner.inPlay();
    // Without this guard a kind that never came up would pass by comparing two empty lists.
    ASSERT_FALSE(balls.empty() || birds.empty() || squirrels.empty() || archers == 0 || cots == 0)
        << "the seed must bring every kind";
    EXPECT_EQ(xsOf(actors.balls), balls);
    EXPECT_EQ(xsOf(actors.birds), birds);
    EXPECT_EQ(xsOf(actors.squirrels), squirrels);
    EXPECT_EQ(actors.archers.size(), archers);
    EXPECT_EQ(actors.cots.size(), cots);
}

TEST_F(H4WaveSpawnerTest, ASquirrelsBranchSpansTheShaftAndLeavesPlayOnceBelowTheLine) {
    spawner.spawn(51, kTop);
    spawner.spawn(51, kTop + 400.0f);
    const H4_WaveSpawner::InPlay& actors = spawner.inPlay();
    ASSERT_EQ(actors.branchEnds.size(), 4u);
    // Both branches have the same number of pieces, and those of the first come first in the list.
    const size_t piecesPerBranch = actors.branchPieces.size() / 2;
    ASSERT_GT(piecesPerBranch, 0u);

    engine::Sprite* leftEnd = actors.branchEnds[0];
    engine::Sprite* rightEnd = actors.branchEnds[1];
    const float branchY = leftEnd->getPositionY();
    EXPECT_LT(branchY, kTop);
    EXPECT_FLOAT_EQ(leftEnd->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(rightEnd->getPositionX(), width());
    EXPECT_FLOAT_EQ(rightEnd->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(rightEnd->getPositionY(), branchY);
    for (size_t i = 0; i < piecesPerBranch; ++i) {
        EXPECT_FLOAT_EQ(actors.branchPieces[i]->getPositionY(), branchY);
    }
    // The last piece must reach the inner edge of the right end, or a gap would show in the
    // branch.
    const float lastPieceEnd = actors.branchPieces[piecesPerBranch - 1]->getPositionX() +
                               actors.branchPieces[piecesPerBranch - 1]->getContentSize().width;
    EXPECT_GE(lastPieceEnd, width() - rightEnd->getContentSize().width);

    engine::Sprite* firstPiece = actors.branchPieces[0];
    // The line lies one point above the first branch and 399 below the second, so just the first
    // one goes.
    spawner.retireBranches(branchY + 1.0f);
    EXPECT_EQ(actors.branchEnds.size(), 2u);
    EXPECT_EQ(actors.branchPieces.size(), piecesPerBranch);
    EXPECT_EQ(leftEnd->getParent(), nullptr);
    EXPECT_EQ(firstPiece->getParent(), nullptr);
    // With the first branch gone, index 0 is now the left end of the second.
    EXPECT_FLOAT_EQ(actors.branchEnds[0]->getPositionY(), branchY + 400.0f);
    // The squirrels are the collision tests' to retire.
    EXPECT_EQ(actors.squirrels.size(), 2u);
}

TEST_F(H4WaveSpawnerTest, BranchEndsWiderThanHalfTheShaftGiveABranchWithoutPieces) {
    // Pictures of the branch's parts other than the shipped ones: ends 600 points wide, wider than
    // half of even the widest screen.
    TempAssetDir assets;
    assets.writePng("h4/t3.png", 600, 40);
    assets.writePng("h4/manh.png", 22, 40);
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // Cached textures would hide the new pictures, so they are dropped before the asset root
    // changes.
    textures->removeAllTextures();
    assets.useAsAssetRoot();
    for (float screen : {engine::Director::kMinVisibleWidth, engine::Director::kMaxVisibleWidth}) {
        SCOPED_TRACE(screen);
        setScreenSize(screen, 1280);
        H4_CharManager::getInstance()->clear();
        H4_WaveSpawner wide;
        wide.fillPools();
        wide.setShaft(world, kWall);
        wide.spawn(51, kTop);
        EXPECT_EQ(wide.inPlay().branchEnds.size(), 2u);
        EXPECT_TRUE(wide.inPlay().branchPieces.empty());
        // Two ends take 1200 points, more than the screen has, so the room left for pieces is
        // negative; it must not turn into a huge count.
        EXPECT_LT(wide.mostInWorld(), 1000u) << "the pools are sized for pieces that never come";
        wide.returnAll();
    }
    // The texture cache, the asset root and H4_CharManager outlive this test, so they are put back
    // before later tests use them.
    textures->removeAllTextures();
    engine::FileUtils::getInstance()->setAssetRoot(MINIGAMES_TEST_ASSET_DIR);
    H4_CharManager::getInstance()->clear();
}

TEST_F(H4WaveSpawnerTest, ReturningAllEmptiesTheWorldIntoThePoolsForTheNextWaves) {
    // The lowest r of each band: ball, bird, squirrel, archer and cot.
    for (int r : {1, 26, 51, 76, 91}) {
        spawner.spawn(r, kTop);
    }
    H4_Bird* bird = spawner.inPlay().birds.front();
    H4_Emnemy* archer = spawner.inPlay().archers.front();
    ASSERT_TRUE(archer->getArrow()->isVisible());

    spawner.returnAll();
    EXPECT_EQ(world->getChildrenCount(), 0u);
    const H4_WaveSpawner::InPlay& actors = spawner.inPlay();
    EXPECT_TRUE(actors.balls.empty() && actors.birds.empty() && actors.squirrels.empty() &&
                actors.archers.empty() && actors.cots.empty() && actors.branchEnds.empty() &&
                actors.branchPieces.empty());
    EXPECT_FALSE(archer->getArrow()->isVisible());

    spawner.spawn(26, kTop);
    spawner.spawn(76, kTop);
    // The lists were emptied, so front() is the newcomer; the same pointer shows that it came from
    // the pool.
    EXPECT_EQ(actors.birds.front(), bird);
    EXPECT_EQ(actors.archers.front(), archer);
    EXPECT_EQ(H4_CharManager::getInstance()->pooledBirds(), 0u);
}

} // namespace
