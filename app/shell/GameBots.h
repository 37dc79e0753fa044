#pragma once

#include <memory>

#include "bots/GameBot.h"

namespace engine {
class Node;
} // namespace engine

/// The automatic player of each game, by game number (as GameCatalog numbers them), for the hosts
/// that play games by themselves: the desktop's --autoplay, the bot sessions of the tests and
/// benchmarks. The phone library has no bots.
class GameBots {
public:
    /// A new bot that plays view, a main view made by GameCatalog's entry n, which must stay alive as
    /// long as the bot; seed drives the bots that choose at random. Null when view is null or n has
    /// no entry. A view of another game is a caller's bug (an assertion in debug builds, null
    /// otherwise).
    static std::unique_ptr<GameBot> make(int n, engine::Node* view, unsigned seed);
};
