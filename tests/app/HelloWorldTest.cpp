/*
 * Runs the shell's root layer against a loopback ad server and checks which game view it adds,
 * what gold it stores and which request it sends. A test makes a root, looks at what is there at
 * once, then steps frames in awaitReplies until the request has been answered. The server's
 * queries are compared after that wait, because the request travels through an HTTP worker and may
 * not have arrived earlier. The request goes out even for a number that has no view.
 */
#include "app/shell/HelloWorld.h"

#include <gtest/gtest.h>

#include <iterator>

#include "ShellTestSupport.h"
#include "app/UserVO.h"
#include "app/shell/GameCatalog.h"
#include "app/shell/SceneTreeDump.h"
#include "engine/base/RefPtr.h"
#include "gui/h4/mainGame/H4_MainGameView.h"

namespace {

class HelloWorldTest : public ShellFixture {
protected:
    // Returns while the ad request may still be under way, so the tests call awaitReplies on the
    // root before they end.
    engine::RefPtr<HelloWorld> createRoot() {
        engine::RefPtr<HelloWorld> root = HelloWorld::create(HelloWorld::kStartGame, server.url());
        EXPECT_NE(root.get(), nullptr);
        return root;
    }
};

TEST_F(HelloWorldTest, FirstLaunchStoresFiftyGoldAndAddsTheH4View) {
    engine::RefPtr<HelloWorld> root = createRoot();
    EXPECT_EQ(UserVO::getGold(), 50);
    // storedGold loads the settings file afresh, so this holds only if the 50 reached the file and
    // not just the memory.
    EXPECT_EQ(storedGold(), 50) << "the default is written back at once";
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<H4_MainGameView*>(root->getChildren()[0].get()), nullptr);
    EXPECT_EQ(root->getGameView(), root->getChildren()[0].get()) << "the root hands over its view";
    awaitReplies(root);
    EXPECT_EQ(server.queries(), std::vector<std::string>{"g=g8&os=0"});
}

TEST_F(HelloWorldTest, StoredGoldIsUsedAsItIs) {
    // Zero and a negative amount are stored values like any other: the first-launch 50 must not
    // replace them.
    for (int stored : {0, -7, 3, 1000}) {
        SCOPED_TRACE(stored);
        engine::Settings::getInstance().setIntegerForKey("gold", stored);
        engine::RefPtr<HelloWorld> root = createRoot();
        EXPECT_EQ(UserVO::getGold(), stored);
        EXPECT_EQ(storedGold(), stored);
        awaitReplies(root);
    }
}

TEST_F(HelloWorldTest, GetGameSendsTheRequestForEveryNumberAndMakesOnlyTheTablesViews) {
    // The views of the first games of the table; the numbers around the table have none.
    const char* const views[] = {nullptr,           "G1_MainGameView", "G2_MainGameView",
                                 "G3_MainGameView", "G4_MainGameView", "H1_MainGameView",
                                 "H2_MainGameView", "H3_MainGameView", "H4_MainGameView"};
    engine::RefPtr<HelloWorld> root = createRoot();
    awaitReplies(root);
    // Runs from -1 to one past the table, so numbers without an entry are tried at both ends.
    for (int n = -1; n <= GameCatalog::count() + 1; ++n) {
        SCOPED_TRACE(n);
        engine::RefPtr<engine::Layer> view = root->getGame(n);
        if (n == 8) {
            EXPECT_NE(dynamic_cast<H4_MainGameView*>(view.get()), nullptr);
        }
        const GameCatalogEntry* entry = GameCatalog::find(n);
        EXPECT_EQ(view != nullptr, entry != nullptr);
        // The cast turns -1 into a huge number, which fails the bound instead of indexing before
        // the array. Number 0 makes no view and stops at the first test. Numbers from 9 on are
        // only checked for having a view.
        if (view && static_cast<size_t>(n) < std::size(views)) {
            EXPECT_EQ(SceneTreeDump::typeName(*view), views[n]);
        }
        EXPECT_EQ(root->getChildrenCount(), 1u) << "getGame adds nothing itself";
        // Waiting in every round makes the last query received the one for this n.
        awaitReplies(root);
        ASSERT_FALSE(server.queries().empty());
        EXPECT_EQ(server.queries().back(), "g=g" + std::to_string(n) + "&os=0");
    }
}

TEST_F(HelloWorldTest, RequestUrlIsLogged) {
    engine::RefPtr<HelloWorld> root = createRoot();
    // The line is written when the request is made, so it is looked for before the reply is
    // awaited.
    EXPECT_TRUE(logContains("-111: url " + server.url() + "/ads/req.php?g=g8&os=0"));
    awaitReplies(root);
}

TEST_F(HelloWorldTest, AStartGameWithoutViewLeavesTheRootEmpty) {
    const int pastTheTable = GameCatalog::count() + 1;
    engine::RefPtr<HelloWorld> root = HelloWorld::create(pastTheTable, server.url());
    ASSERT_NE(root.get(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(root->getGameView(), nullptr);
    awaitReplies(root);
    EXPECT_EQ(server.queries(), std::vector<std::string>{"g=g" + std::to_string(pastTheTable) + "&os=0"});
}

TEST_F(HelloWorldTest, CreateSceneHoldsOneRootLayer) {
    // The scene owns the layer; this raw pointer stays valid because the RefPtr to the scene lives
    // to the end of the test.
    HelloWorld* handed = nullptr;
    engine::RefPtr<engine::Scene> scene =
        HelloWorld::createScene(HelloWorld::kStartGame, server.url(), &handed);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* root = dynamic_cast<HelloWorld*>(scene->getChildren()[0].get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(handed, root);
    awaitReplies(root);
}

} // namespace
