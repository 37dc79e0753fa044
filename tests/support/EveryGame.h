#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/shell/GameCatalog.h"

/// The suites that run once for each game take the games from the table: every number from 1 to
/// GameCatalog::count(), as a parameter generator. The test links app_shell.
inline auto everyGame() {
    return ::testing::Range(1, GameCatalog::count() + 1);
}

/// "Game<n>", the name of the run of a suite for game n.
inline std::string gameTestName(const ::testing::TestParamInfo<int>& paramInfo) {
    return "Game" + std::to_string(paramInfo.param);
}
