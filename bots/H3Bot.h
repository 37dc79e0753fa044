#pragma once

#include "bots/GameBot.h"

class H3_MainGameView;

/// An automatic player of game H3. Before every frame it looks at the board and taps as a person
/// would, through the engine's event dispatcher: the start button, then, a tap every tapInterval
/// seconds, it taps the first dragon still on the board (twice for a hat, once its break is over); and the
/// end screen's close button to play again.
class H3Bot : public GameBot {
public:
    /// The view must stay alive as long as the bot.
    explicit H3Bot(H3_MainGameView* view, float tapInterval = 0.2f);

    void beforeFrame(float dt) override;
    BotResult getResult() const override;

    /// Games begun (the first start and every restart) and taps on dragons.
    int getGames() const { return games; }
    int getTaps() const { return taps; }

private:
    void play();

    H3_MainGameView* view;
    float tapInterval;
    float sinceTap = 0.0f;
    int games = 0;
    int taps = 0;
};
