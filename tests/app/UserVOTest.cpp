/*
 * Checks that a change of the gold reaches the settings file at once and survives a new launch.
 * storedGold reads the file afresh to see what was written; relaunch drops the values in memory
 * and builds a new root, which loads the balance again.
 */
#include "app/UserVO.h"

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/base/RefPtr.h"

namespace {

class UserVOTest : public ShellFixture {
protected:
    /// A new launch: a fresh process's store reading the same file, and a new root layer.
    void relaunch() {
        // The reset comes first, so that the values the new root finds are those of the file.
        engine::Settings::getInstance().reset();
        engine::Settings::getInstance().setFilePath(settingsPath());
        engine::RefPtr<HelloWorld> root = HelloWorld::create(HelloWorld::kStartGame, server.url());
        ASSERT_NE(root.get(), nullptr);
        awaitReplies(root);
    }
};

TEST_F(UserVOTest, EveryChangeIsStoredAtOnce) {
    UserVO::setGold(50);
    EXPECT_EQ(storedGold(), 50);
    UserVO::updateGold(-13);
    EXPECT_EQ(UserVO::getGold(), 37);
    EXPECT_EQ(storedGold(), 37);
    UserVO::updateGold(5);
    EXPECT_EQ(UserVO::getGold(), 42);
    EXPECT_EQ(storedGold(), 42);
}

TEST_F(UserVOTest, ASpentBalanceShowsInTheNextLaunch) {
    // Nothing is stored yet, so this launch starts from the default of 50; 50 - 10 = 40 is then
    // what the next one finds.
    relaunch();
    EXPECT_EQ(UserVO::getGold(), 50);
    UserVO::updateGold(-10);
    relaunch();
    EXPECT_EQ(UserVO::getGold(), 40);
}

TEST_F(UserVOTest, NeitherWriterChecksTheValue) {
    UserVO::setGold(4);
    // 4 - 10 gives -6, with no floor at zero.
    UserVO::updateGold(-10);
    EXPECT_EQ(UserVO::getGold(), -6);
    relaunch();
    EXPECT_EQ(UserVO::getGold(), -6) << "a balance below zero is not replaced by the default";
}

} // namespace
