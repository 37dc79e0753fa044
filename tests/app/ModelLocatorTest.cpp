/*
 * Checks the JSON messages that ModelLocator builds from RemoteVO and sends to the host. The
 * fixture puts a recorder in the host's place and clears RemoteVO, so a test sets the fields it
 * needs, makes the call and compares the recorded id and text.
 */
#include "app/ModelLocator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"

namespace {

using CallOuts = std::vector<std::pair<int, std::string>>;

using ModelLocatorTest = ShellFixture;

TEST_F(ModelLocatorTest, MessagesCarryTheirParamsInOrder) {
    RemoteVO::adsKey = "ca-app-1";
    RemoteVO::type = 3;
    RemoteVO::placement = "bottom";
    ModelLocator::getInstance()->initAds();
    ModelLocator::getInstance()->showAds();
    ModelLocator::getInstance()->calOut(CALL_SHOW_ADS);
    // The id goes out as the plain number 7, with an empty list as for CALL_SHOW_ADS above.
    ModelLocator::getInstance()->calOut(static_cast<CALL_ID>(7));
    EXPECT_EQ(calls, (CallOuts{{0, R"({"params":["ca-app-1",3,"bottom"]})"},
                               {1, R"({"params":[3]})"},
                               {1, R"({"params":[]})"},
                               {7, R"({"params":[]})"}}));
}

TEST_F(ModelLocatorTest, AGiftBeforeAnyReplySendsTypeZero) {
    ModelLocator::getInstance()->showAds();
    EXPECT_EQ(calls, (CallOuts{{1, R"({"params":[0]})"}}));
    EXPECT_TRUE(logContains(R"(-56: {"params":[0]})"));
}

TEST_F(ModelLocatorTest, TextsAreEscapedAndUtf8IsCopied) {
    // The length is given because the text holds a zero byte, at index 8, which would otherwise
    // end it before the z.
    RemoteVO::adsKey = std::string("q\"b\\s/\t\x1F\0z", 10);
    RemoteVO::placement = "\xC3\xBC\xF0\x9F\x8E\x81";
    ModelLocator::getInstance()->initAds();
    ASSERT_EQ(calls.size(), 1u);
    // Quote, backslash and control characters are escaped, the slash and the UTF-8 bytes are not;
    // the 0 in the middle is the type left by the fixture.
    EXPECT_EQ(calls[0].second,
              "{\"params\":[\"q\\\"b\\\\s/\\t\\u001F\\u0000z\",0,\"\xC3\xBC\xF0\x9F\x8E\x81\"]}");
}

TEST_F(ModelLocatorTest, WithoutAHostMethodTheCallOutIsDropped) {
    // An empty handler takes the place of the fixture's recorder.
    engine::HostBridge::setDesktopHandler(InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod, {});
    ModelLocator::getInstance()->showAds();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(logContains(R"(-56: {"params":[0]})")) << "the message is still built and logged";
}

TEST_F(ModelLocatorTest, IsOneInstance) {
    EXPECT_EQ(ModelLocator::getInstance(), ModelLocator::getInstance());
}

} // namespace
