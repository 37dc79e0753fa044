#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/egl/EglOffscreenTarget.h"

/// An EGL pbuffer target for a GL test, or a skip of the test with the reason when this machine
/// truly has no EGL (every test machine of the project has one: install-deps.sh brings Mesa).
#define MINIGAMES_GL_TARGET_OR_SKIP(target, width, height)                                                   \
    auto target = engine::EglOffscreenTarget::create(width, height);                                         \
    if (!target) {                                                                                           \
        GTEST_SKIP() << "no EGL context can be made here (see the egl log line); GL tests need Mesa";        \
    }

/// The root-mean-square difference of two RGBA pictures of one size over their colour channels, as
/// a share of full scale (0 to 1).
double rmsDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
