/*
 * Builds the default closing line from getResult, leaving deaths out.
 */
#include "bots/GameBot.h"

std::string GameBot::summary() const {
    const BotResult result = getResult();
    return "score " + std::to_string(result.score) + " games " + std::to_string(result.games);
}
