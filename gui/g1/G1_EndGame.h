#pragma once

#include "gui/base/BaseEndGame.h"

/// Game G1's plain end screen: "Time out!", the score, "Restart" and "More games".
class G1_EndGame : public BaseEndGame {
public:
    /// A new, autoreleased end screen bound to `game`.
    static G1_EndGame* create(BaseMainGame* game);

    const char* getTypeName() const override { return "G1_EndGame"; }

    /// Shows "Score: <score>".
    void setScore(int score) override;

protected:
    void initData() override;
};
