#pragma once

#include <cmath>
#include <string>

#include "app/UserVO.h"
#include "engine/director/Director.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h1/mainGame/H1_Character.h"
#include "gui/h1/mainGame/H1_Ground.h"
#include "gui/h1/mainGame/H1_MainGameView.h"
#include "tests/support/GameViewFixture.h"

/// Sets a stick to a length to the point, which a finger held for whole frames cannot do.
class H1TestAccess {
public:
    static void setStickScale(H1_MainGameView* view, float scale) { view->stickScale = scale; }
};

/// Game H1 in the scene, on a 720 x 1280 screen.
class H1Fixture : public GameViewFixture<H1_MainGameView> {
protected:
    using View = H1_MainGameView;

    H1_Character* runner() const { return view->getCharacter(); }
    float screenX(engine::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition()).x;
    }

    /// A new view laid out for a screen of width x height pixels, in place of the fixture's.
    void recreateOnScreen(float width, float height) {
        view->removeFromParent();
        step(1, kDt);
        setScreenSize(width, height);
        view = View::create();
        scene()->addChild(view);
        step(1, kDt);
    }

    /// Presses start and lets the next platform slide in.
    void start() {
        pressText("START GAME");
        settle();
    }

    /// Steps until the next platform has slid in and the boxes are known.
    void settle() {
        for (int i = 0;
             i < 30 && view->getTargetRect().origin.x != view->getNextGround()->getGroundRect().origin.x;
             ++i) {
            step(1, kDt);
        }
        ASSERT_EQ(view->getTargetRect().origin.x, view->getNextGround()->getGroundRect().origin.x);
    }

    /// The point the player holds: the middle of the screen, clear of every button.
    engine::Vec2 holdPoint() const { return {width() / 2, 640.0f}; }

    /// Grows a stick whose bridge is exactly length points long, then lets it fall.
    void bridge(float length) {
        touchDown(holdPoint());
        ASSERT_EQ(view->getPlayState(), View::kGrowing);
        const float stickWidth = view->getStick()->getContentSize().width;
        float scale = length / stickWidth;
        // Nudge the scale by ulps until the product is exactly the length asked for.
        for (int i = 0; i < 8 && scale * stickWidth != length; ++i) {
            scale = std::nextafter(scale, scale * stickWidth < length ? INFINITY : 0.0f);
        }
        ASSERT_EQ(scale * stickWidth, length);
        H1TestAccess::setStickScale(view, scale);
        touchUp(holdPoint());
        ASSERT_EQ(view->getStickLength(), length);
    }

    /// Steps until playState becomes state (at most frames); false if it never does.
    bool stepUntilState(int state, int frames = 600) {
        for (int i = 0; i < frames && view->getPlayState() != state; ++i) {
            step(1, kDt);
        }
        return view->getPlayState() == state;
    }

    /// The gap's far edge: where a bridge from the current platform must end to land.
    float distanceToFarEdge() const {
        return view->getNextGround()->getPositionX() - view->getCurrentGround()->getPositionX();
    }
};
