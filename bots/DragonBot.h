#pragma once

#include "bots/GameBot.h"

class Dragon;
class DragonMainGame;

/// An automatic player of a dragon game. Before every frame it looks at the game and taps as a
/// person would, through the engine's event dispatcher: the start button, then, a tap every
/// tapInterval seconds, the dragon the game's bot picks (nextDragon); and the end screen's close
/// button to play again.
class DragonBot : public GameBot {
public:
    void beforeFrame(float dt) override;
    BotResult getResult() const override;

    /// Games begun (the first start and every restart) and taps on dragons.
    int getGames() const { return games; }
    int getTaps() const { return taps; }

protected:
    /// The view must stay alive as long as the bot.
    DragonBot(DragonMainGame* view, float tapInterval);

    /// The dragon to tap now, or null to wait.
    virtual const Dragon* nextDragon() const = 0;

private:
    DragonMainGame* view;
    float tapInterval;
    float sinceTap = 0.0f;
    int games = 0;
    int taps = 0;
};
