/*
 * Checks where HostBridge sends a static call while no Java VM is attached: to the desktop handler
 * set for exactly that class and method, or nowhere. Handlers belong to the bridge, not to a test,
 * so TearDown clears them.
 */
#include "engine/host/HostBridge.h"

#include <gtest/gtest.h>

#include <vector>

using engine::HostBridge;

namespace {

constexpr const char* kHostClass = "org/minigames/host/HostActivity";

struct Received {
    int id;
    std::string text;
};

class HostBridgeTest : public ::testing::Test {
protected:
    // The handlers capture a test's local variables by reference and must not be left for the next
    // test to call.
    void TearDown() override { HostBridge::clearDesktopHandlers(); }

    static void callOut(const char* className, const char* method, int id, const std::string& text) {
        HostBridge::callStaticVoidMethod(className, method, HostBridge::kIntStringSignature, id, text);
    }
};

TEST_F(HostBridgeTest, WithoutAVmCallsGoToTheMatchingDesktopHandlerUnchanged) {
    ASSERT_FALSE(HostBridge::hasJavaVM());
    std::vector<Received> received;
    HostBridge::setDesktopHandler(kHostClass, "callOut", [&](int id, const std::string& text) {
        received.push_back({id, text});
    });
    // Quotes and characters of two and four bytes: the desktop path must hand the bytes over
    // unconverted.
    const std::string text = "{\"params\":[\"k\xC3\xA9y \xF0\x9F\x98\x80\",2,\"p\"]}";
    callOut(kHostClass, "callOut", 0, text);
    // Right class with the wrong method, then the reverse; both calls must be dropped.
    callOut(kHostClass, "other", 1, "x");
    callOut("org/minigames/host/Other", "callOut", 1, "x");

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 0);
    EXPECT_EQ(received[0].text, text);
}

TEST_F(HostBridgeTest, CallsWithoutAHandlerAreDropped) {
    int calls = 0;
    HostBridge::setDesktopHandler(kHostClass, "callOut", [&](int, const std::string&) { ++calls; });
    // Setting an empty function takes the earlier handler away.
    HostBridge::setDesktopHandler(kHostClass, "callOut", {});
    callOut(kHostClass, "callOut", 1, "{\"params\":[0]}");
    EXPECT_EQ(calls, 0);
}

TEST_F(HostBridgeTest, AHandlerMayReplaceItselfWhileItRuns) {
    std::vector<int> order;
    HostBridge::setDesktopHandler(kHostClass, "callOut", [&](int id, const std::string&) {
        order.push_back(id);
        // This replaces the function that is running, so the bridge must keep that one alive until
        // it returns. The second call reaches the new handler: 100 + 2 = 102.
        HostBridge::setDesktopHandler(kHostClass, "callOut",
                                      [&](int later, const std::string&) { order.push_back(100 + later); });
    });
    callOut(kHostClass, "callOut", 1, "");
    callOut(kHostClass, "callOut", 2, "");
    EXPECT_EQ(order, (std::vector<int>{1, 102}));
}

} // namespace
