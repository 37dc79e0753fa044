#pragma once

#include "bots/DragonBot.h"

class H3_MainGameView;

/// An automatic player of game H3: it taps the first dragon still on the board (twice for a hat,
/// once its break is over).
class H3Bot : public DragonBot {
public:
    /// The view must stay alive as long as the bot.
    explicit H3Bot(H3_MainGameView* view, float tapInterval = 0.2f);

private:
    const Dragon* nextDragon() const override;

    H3_MainGameView* view;
};
