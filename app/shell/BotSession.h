#pragma once

#include <memory>
#include <string>

#include "bots/GameBot.h"
#include "engine/director/HostLoop.h"

namespace engine {
class Node;
} // namespace engine

/// A headless engine running one game from the root layer, as at launch, played by the game's bot:
/// the Director reset and set to a screen of width x height pixels, assetRoot as asset root, silent
/// audio, the settings store in memory, the log dropped, srand48(1), and an ad server that refuses at
/// once. The Director is reset again when the session ends.
class BotSession {
public:
    static constexpr float kFrame = 1.0f / 60; // seconds

    BotSession(int game, float width, float height, const std::string& assetRoot);
    ~BotSession();
    BotSession(const BotSession&) = delete;
    BotSession& operator=(const BotSession&) = delete;

    /// Whether the game has a main view and a bot in this build; frame() does nothing otherwise.
    bool isPlayable() const { return bot != nullptr; }
    /// One turn of the host loop: the bot's taps, then one Director frame of kFrame.
    void frame();
    void frames(int count);

private:
    std::unique_ptr<GameBot> bot;
    engine::HostLoop loop;
};
