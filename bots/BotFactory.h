#pragma once

#include <memory>

#include "bots/GameBot.h"

namespace engine {
class Node;
} // namespace engine

/// A new bot for game gameNumber (1 to 8) that plays gameView, the game's main view, which must stay
/// alive as long as the bot; seed drives the bots that choose at random. Null when the game has no
/// bot, or no view to play. A view of another game than gameNumber is a caller's bug.
std::unique_ptr<GameBot> makeBot(int gameNumber, engine::Node* gameView, unsigned seed);
