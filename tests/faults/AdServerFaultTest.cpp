// The ad-configuration server failing while game 8 starts: the game plays on, RemoteVO and the
// stored coins are untouched, the host hears nothing, and the HTTP client logs the failure.
#include <chrono>

#include "FaultFixture.h"
#include "FaultyAdServer.h"
#include "engine/net/HttpClient.h"

namespace {

constexpr int kStartGame = 8;
constexpr int kFramesAfter = 3 * 60 * 60; // three minutes of play after the failure

class AdServerFaultTest : public FaultFixture, public ::testing::WithParamInterface<FaultyAdServer::Fault> {
protected:
    void SetUp() override {
        FaultFixture::SetUp();
        // Short limits, so a stalled reply gives up within a couple of seconds of the test.
        engine::HttpTimeouts timeouts;
        timeouts.total = std::chrono::milliseconds(1500);
        timeouts.lowSpeedTime = std::chrono::seconds(1);
        engine::HttpClient::getInstance()->setTimeouts(timeouts);
    }
    void TearDown() override {
        engine::HttpClient::getInstance()->setTimeouts(engine::HttpTimeouts{});
        FaultFixture::TearDown();
    }
};

TEST_P(AdServerFaultTest, GamePlaysOnWithNothingStoredLostAndTheFailureLogged) {
    FaultyAdServer server(GetParam());
    ASSERT_TRUE(launch(kStartGame, server.url()));
    playUntilAdReplyHandled();

    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(logContains("http-9420: GET " + server.url())) << "the failed request is not logged";
    EXPECT_EQ(RemoteVO::adsKey, "old");
    EXPECT_EQ(RemoteVO::placement, "old");
    EXPECT_EQ(RemoteVO::type, 3);
    EXPECT_EQ(callOuts, 0);

    const BotResult before = progress();
    play(kFramesAfter);
    expectStillPlaying(before);
    EXPECT_EQ(storedGold(), UserVO::getGold());
}

INSTANTIATE_TEST_SUITE_P(Faults, AdServerFaultTest,
                         ::testing::Values(FaultyAdServer::Fault::CloseMidBody, FaultyAdServer::Fault::Stall,
                                           FaultyAdServer::Fault::Huge),
                         [](const ::testing::TestParamInfo<FaultyAdServer::Fault>& paramInfo) {
                             switch (paramInfo.param) {
                             case FaultyAdServer::Fault::CloseMidBody:
                                 return "ClosesMidBody";
                             case FaultyAdServer::Fault::Stall:
                                 return "StallsPastTheTimeout";
                             case FaultyAdServer::Fault::Huge:
                                 return "SendsTenMegabytes";
                             }
                             return "Unknown";
                         });

} // namespace
