#pragma once

#include <string>

/// What a bot has seen of its run so far.
struct BotResult {
    int score = 0;  // the score the game shows now
    int games = 0;  // games begun: the first start and every restart
    int deaths = 0; // deaths or falls of the player; 0 in games that have neither
};

/// An automatic player of one game. It looks at the game's view before every frame and taps as a
/// person would, through the engine's event dispatcher, so the game cannot tell it from a player.
class GameBot {
public:
    virtual ~GameBot() = default;

    /// Looks at the scene and dispatches the taps of this frame; dt is the coming frame's time.
    virtual void beforeFrame(float dt) = 0;

    virtual BotResult getResult() const = 0;

    /// The line a run of the bot ends with, without a line break: "score S games G".
    virtual std::string summary() const;
};
