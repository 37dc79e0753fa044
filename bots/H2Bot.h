#pragma once

#include "bots/DragonBot.h"

class H2_MainGameView;

/// An automatic player of game H2: it repaints, one dragon a tap, every dragon whose colour differs
/// from the first dragon's until the board has one colour.
class H2Bot : public DragonBot {
public:
    /// The view must stay alive as long as the bot.
    explicit H2Bot(H2_MainGameView* view, float tapInterval = 0.2f);

private:
    const Dragon* nextDragon() const override;

    H2_MainGameView* view;
};
