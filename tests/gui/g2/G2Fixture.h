#pragma once

#include <vector>

#include "engine/director/Director.h"
#include "gui/g2/mainGame/G2_GameLogic.h"
#include "gui/g2/mainGame/G2_MainGameView.h"
#include "tests/support/EngineFixture.h"

/// Game G2 in the scene, one frame after its creation.
class G2Fixture : public EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 64; // seconds per frame, exact in binary

    void SetUp() override {
        EngineFixture::SetUp();
        view = G2_MainGameView::create();
        scene()->addChild(view);
        step(1, kDt);
    }

    float width() const { return engine::Director::getInstance()->getVisibleSize().width; }
    G2_GameLogic* logic() const { return G2_GameLogic::getInstance(); }
    st_GameInfo* info() const { return logic()->getGameInfo(); }

    /// Whether a left jump from here lands on the path piece of the next line.
    bool pathIsLeft() const {
        const std::vector<st_G2_Line> lines = logic()->getLines();
        const int path = logic()->getIdxGroundAtLine(lines[1]);
        const int index = logic()->getCurIdx();
        return (lines[0].type == st_G2_Line::EVENT ? index - 1 : index) == path;
    }

    G2_MainGameView* view = nullptr;
};
