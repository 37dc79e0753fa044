#pragma once

#include <memory>

#include "bots/GameBot.h"

namespace engine {
class Node;
} // namespace engine

/// Refused at once: the soak runs get no ad reply.
inline constexpr const char* kSoakAdServer = "http://127.0.0.1:1";
inline constexpr unsigned kSoakBotSeed = 7;

/// The bot of game (a GameCatalog number) for view, set to come to the end screen now and then; null when the
/// game has no bot.
std::unique_ptr<GameBot> soakBot(int game, engine::Node* view);

/// Launches game through the root layer under scene, as at start-up, and gives its soak bot; null
/// when the game does not start or has no bot.
std::unique_ptr<GameBot> launchWithSoakBot(int game, engine::Node* scene);
