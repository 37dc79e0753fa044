/*
 * Runs the launch layer against a loopback server and checks what the ad reply leaves behind: the
 * static members of RemoteVO, the call-outs to the host recorded in calls, and the log. A test
 * sets the server's reply first, then creates the layer, waits until the reply has been handled
 * and only then checks. RemoteVO and calls keep their contents from one launch to the next within
 * a test, so a test that launches repeatedly either resets them or checks what has carried over.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/base/RefPtr.h"

namespace {

using CallOuts = std::vector<std::pair<int, std::string>>;

// Wraps inner in depth arrays: nested(2, "1") is [[1]]. Inside a reply the surrounding object
// counts as one more level, so nested(63, "1") makes a body 64 deep.
std::string nested(int depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

class AdReplyTest : public ShellFixture {
protected:
    /// Launches a root layer against the server's reply and waits until the reply has been handled.
    void launchWithReply(int status, const std::string& body) {
        // The reply is in place before the layer exists, so no request can arrive ahead of it.
        server.setReply(status, body);
        // The RefPtr keeps the layer alive until its reply has been handled.
        engine::RefPtr<HelloWorld> root = HelloWorld::create(HelloWorld::kStartGame, server.url());
        ASSERT_NE(root.get(), nullptr);
        awaitReplies(root);
    }
};

TEST_F(AdReplyTest, UsableReplyFillsRemoteVOAndHandsTheConfigurationToTheHost) {
    launchWithReply(200, R"({"placement":"PLACEMENT","type":2,"key":"KEY","extra":[1,2]})");
    EXPECT_EQ(RemoteVO::placement, "PLACEMENT");
    EXPECT_EQ(RemoteVO::type, 2);
    EXPECT_EQ(RemoteVO::adsKey, "KEY");
    // The params come in the order key, type, placement, whatever the order in the reply. The
    // member extra is not passed on, though the body is logged with it.
    EXPECT_EQ(calls, (CallOuts{{0, R"({"params":["KEY",2,"PLACEMENT"]})"}}));
    EXPECT_TRUE(logContains(R"(-72: {"placement":"PLACEMENT","type":2,"key":"KEY","extra":[1,2]})"));
    EXPECT_TRUE(logContains(R"(-56: {"params":["KEY",2,"PLACEMENT"]})"));
}

// Each member is judged by itself, so a bad one leaves its old value and the others still count,
// but a body that fails as a whole changes nothing. A call-out needs a usable key in this reply
// and carries the values after the update: a type given as "2" is skipped, so the params hold the
// earlier 7.
TEST_F(AdReplyTest, EachReplyShapeUpdatesOnlyUsableMembers) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        int type;
        std::string placement;
        std::string key;
        CallOuts expected;
    };
    // The padding alone is 70 * 1024 = 71680 bytes. The body is well-formed JSON with a usable
    // key, so only its size can be the reason it is dropped.
    const std::string oversized = R"({"key":"k","pad":")" + std::string(70 * 1024, 'x') + R"("})";
    // The bodies with a NUL are built as std::string plus a char, because a plain literal would be
    // cut at the NUL when converted. A type of 2.5 is no integer and 3000000000 is above the
    // largest 32-bit int, 2147483647, so both leave 7, while -4 is taken.
    const Case cases[] = {
        {"type as a string holding a number",
         200,
         R"({"placement":"p","type":"2","key":"k"})",
         7,
         "p",
         "k",
         {{0, R"({"params":["k",7,"p"]})"}}},
        {"no key: no call-out", 200, R"({"placement":"p","type":3})", 3, "p", "old", {}},
        {"a JSON array", 200, R"([{"placement":"p","type":2,"key":"k"}])", 7, "old", "old", {}},
        {"an empty body", 200, "", 7, "old", "old", {}},
        {"not JSON", 200, "<html>busy</html>", 7, "old", "old", {}},
        {"garbage after the object", 200, R"({"key":"k"} x)", 7, "old", "old", {}},
        {"a NUL and garbage after the object",
         200,
         std::string(R"({"key":"k"})") + '\0' + "garbage",
         7,
         "old",
         "old",
         {}},
        {"a lone NUL after the object", 200, std::string(R"({"key":"k"})") + '\0', 7, "old", "old", {}},
        {"a second object", 200, R"({"key":"k"}{"key":"j"})", 7, "old", "old", {}},
        {"whitespace after the object",
         200,
         "{\"key\":\"k\"} \t\r\n",
         7,
         "old",
         "k",
         {{0, R"({"params":["k",7,"old"]})"}}},
        {"a byte order mark before the object",
         200,
         "\xEF\xBB\xBF{\"key\":\"k\"}",
         7,
         "old",
         "k",
         {{0, R"({"params":["k",7,"old"]})"}}},
        {"wrong types and null", 200, R"({"placement":5,"type":2.5,"key":null})", 7, "old", "old", {}},
        {"type beyond int",
         200,
         R"({"type":3000000000,"key":{"k":1},"placement":["p"]})",
         7,
         "old",
         "old",
         {}},
        {"negative type", 200, R"({"type":-4})", -4, "old", "old", {}},
        {"key with quotes, controls and non-ASCII UTF-8",
         200,
         "{\"key\":\"a\\\"b\\\\c\\n\\u0001 \xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80\"}",
         7,
         "old",
         "a\"b\\c\n\x01 \xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80",
         {{0, "{\"params\":[\"a\\\"b\\\\c\\n\\u0001 \xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80\",7,\"old\"]}"}}},
        {"invalid UTF-8", 200, "{\"key\":\"\xC3\x28\"}", 7, "old", "old", {}},
        {"nested 64 deep is read",
         200,
         R"({"key":"k","deep":)" + nested(63, "1") + "}",
         7,
         "old",
         "k",
         {{0, R"({"params":["k",7,"old"]})"}}},
        {"nested 65 deep is dropped",
         200,
         R"({"key":"k","deep":)" + nested(64, "1") + "}",
         7,
         "old",
         "old",
         {}},
        {"nested 30000 deep is dropped",
         200,
         R"({"key":"k","deep":)" + nested(30000, "") + "}",
         7,
         "old",
         "old",
         {}},
        {"over the size cap", 200, oversized, 7, "old", "old", {}},
        {"error status with a usable body",
         404,
         R"({"placement":"p","type":2,"key":"k"})",
         7,
         "old",
         "old",
         {}},
        {"server error", 500, R"({"key":"k"})", 7, "old", "old", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The members are static and would carry over from the case before. No body in the table
        // contains 7 as a type or the text old, so a member that was left alone cannot be mistaken
        // for one that was written.
        RemoteVO::type = 7;
        RemoteVO::placement = "old";
        RemoteVO::adsKey = "old";
        calls.clear();
        launchWithReply(c.status, c.body);
        EXPECT_EQ(RemoteVO::type, c.type);
        EXPECT_EQ(RemoteVO::placement, c.placement);
        EXPECT_EQ(RemoteVO::adsKey, c.key);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(AdReplyTest, ALaterReplyWinsMemberByMember) {
    launchWithReply(200, R"({"placement":"first","type":1,"key":"k1"})");
    launchWithReply(200, R"({"type":5})");
    EXPECT_EQ(RemoteVO::placement, "first");
    EXPECT_EQ(RemoteVO::type, 5);
    EXPECT_EQ(RemoteVO::adsKey, "k1");
    // The second reply has no key, so it makes no call-out: the type 5 reaches RemoteVO but the
    // host still has the 1 from the first.
    EXPECT_EQ(calls, (CallOuts{{0, R"({"params":["k1",1,"first"]})"}}));
}

TEST_F(AdReplyTest, ARedirectIsNotFollowed) {
    LoopbackAdServer elsewhere;
    // The target offers a fully usable reply, so following the redirect would show in RemoteVO and
    // calls as well as in the target's queries.
    elsewhere.setReply(200, R"({"placement":"p","type":2,"key":"k"})");
    server.setRedirect(elsewhere.url() + "/ads/req.php?g=g8&os=0");
    engine::RefPtr<HelloWorld> root = HelloWorld::create(HelloWorld::kStartGame, server.url());
    awaitReplies(root);
    EXPECT_EQ(server.queries().size(), 1u);
    EXPECT_TRUE(elsewhere.queries().empty());
    EXPECT_EQ(RemoteVO::adsKey, "");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(logContains("failed: HTTP status 302"));
}

TEST_F(AdReplyTest, TheLoggedBodyHasItsControlBytesEscaped) {
    launchWithReply(200, "{\"key\":\"a\\u0001\"}\n\x1b[2J\x01");
    EXPECT_TRUE(logContains(R"(-72: {"key":"a\\u0001"}\x0a\x1b[2J\x01)"));
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find_first_of("\n\x1b\x01"), std::string::npos) << line;
    }
}

// A host that shows one game after another (the desktop picker) makes a root layer per choice, and
// each sends its own request; a reply that comes once its game has left the screen is dropped, so a
// late answer for the game before never configures the game shown now.
TEST_F(AdReplyTest, AReplyForAGameNoLongerShownIsDroppedAndLogged) {
    server.setReplyFor("g8", R"({"placement":"p8","type":8,"key":"K8"})");
    server.setReplyFor("g3", R"({"placement":"p3","type":3,"key":"K3"})");
    // Holding back g8 lets the reply for g3 be handled first, although its request was sent
    // second.
    server.holdReplies("g8");
    HelloWorld* first = nullptr;
    engine::Director::getInstance()->replaceScene(HelloWorld::createScene(8, server.url(), &first));
    // The new scene is running only after a frame, so each replaceScene is followed by a step
    // before isInScene is checked.
    step();
    // Replacing the scene would otherwise let go of the layer, and the test still asks it whether
    // it is shown and waits for its reply.
    engine::RefPtr<HelloWorld> left = first;
    ASSERT_TRUE(left->isInScene());

    HelloWorld* shown = nullptr;
    engine::Director::getInstance()->replaceScene(HelloWorld::createScene(3, server.url(), &shown));
    step();
    EXPECT_FALSE(left->isInScene());
    awaitReplies(shown);
    // Released only after the g3 reply has been applied, so a g8 reply wrongly accepted would
    // overwrite K3 and add a second call-out.
    server.releaseReplies("g8");
    awaitReplies(left);
    step();

    EXPECT_EQ(server.queries(), (std::vector<std::string>{"g=g8&os=0", "g=g3&os=0"}));
    EXPECT_EQ(RemoteVO::adsKey, "K3");
    EXPECT_EQ(RemoteVO::type, 3);
    EXPECT_EQ(RemoteVO::placement, "p3");
    EXPECT_EQ(calls, (CallOuts{{0, R"({"params":["K3",3,"p3"]})"}}));
    EXPECT_TRUE(logContains("-73: reply for g8 dropped: its game is no longer shown"));
    EXPECT_FALSE(logContains("K8")) << "the dropped body is not even logged";
}

TEST_F(AdReplyTest, NoServerLeavesTheInitialValues) {
    std::string deadServer;
    {
        // The server is destroyed at the end of the block and only its address is kept, so the
        // request goes to a port where it no longer listens.
        LoopbackAdServer gone;
        deadServer = gone.url();
    }
    engine::RefPtr<HelloWorld> root = HelloWorld::create(HelloWorld::kStartGame, deadServer);
    // The wait has to end for a failed connection too, not only for an answer.
    awaitReplies(root);
    EXPECT_EQ(RemoteVO::type, 0);
    EXPECT_EQ(RemoteVO::placement, "");
    EXPECT_EQ(RemoteVO::adsKey, "");
    EXPECT_TRUE(calls.empty());
}

} // namespace
