#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "SdlTestSupport.h"

/// Tests that need a display: each suite starts an Xvfb server of its own and points DISPLAY at it;
/// sound goes to SDL's dummy driver.
class XvfbTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        server = XvfbServer::start(error);
        ASSERT_TRUE(server) << error;
        setenv("DISPLAY", server->getDisplay().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override { ASSERT_TRUE(server) << "Xvfb did not start"; }

    static inline std::unique_ptr<XvfbServer> server;
};
