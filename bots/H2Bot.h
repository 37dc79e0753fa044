#pragma once

#include "bots/GameBot.h"

class H2_MainGameView;

/// An automatic player of game H2. Before every frame it looks at the board and taps as a person
/// would, through the engine's event dispatcher: the start button, then, a tap every tapInterval
/// seconds, it repaints, one dragon a tap, every dragon whose colour differs from the first dragon's until
/// the board has one colour; and the end screen's close button to play again.
class H2Bot : public GameBot {
public:
    /// The view must stay alive as long as the bot.
    explicit H2Bot(H2_MainGameView* view, float tapInterval = 0.2f);

    void beforeFrame(float dt) override;
    BotResult getResult() const override;

    /// Games begun (the first start and every restart) and taps on dragons.
    int getGames() const { return games; }
    int getTaps() const { return taps; }

private:
    void play();

    H2_MainGameView* view;
    float tapInterval;
    float sinceTap = 0.0f;
    int games = 0;
    int taps = 0;
};
