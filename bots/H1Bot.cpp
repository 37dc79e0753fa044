#include "bots/H1Bot.h"

#include "bots/BotUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h1/mainGame/H1_Constants.h"
#include "gui/h1/mainGame/H1_Ground.h"
#include "gui/h1/mainGame/H1_MainGameView.h"

namespace {

constexpr float kLookTime = 0.3f;       // seconds a person looks at the gap before pressing
constexpr float kEndPause = 1.0f;       // seconds a person looks at the end screen
constexpr float kMissShortfall = 40.0f; // points a deliberate miss stops before the next platform,
                                        // well over the runner's leg box, which bridges smaller gaps
constexpr float kHoldHeight = 0.5f;     // of the screen's height: clear of every button

using View = H1_MainGameView;

engine::Vec2 holdPoint() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return {visible.width / 2, visible.height * kHoldHeight};
}

} // namespace

H1Bot::H1Bot(H1_MainGameView* mainView) : view(mainView), rounds(mainView) {}

BotResult H1Bot::getResult() const {
    return {view->getScore(), rounds.getGames(), falls};
}

void H1Bot::beforeFrame(float dt) {
    if (rounds.pressStart("START GAME")) {
        return;
    }
    if (rounds.atEnd(view->getScore(), dt)) {
        if (rounds.getTimeAtEnd() >= kEndPause) {
            if (engine::MenuItemSprite* close =
                    BotUtil::findButtonByImage(view->getEndGameLayer(), "common/close.png")) {
                previousScore = 0;
                rounds.restartWith(close);
            }
        }
        return;
    }
    play(dt);
}

void H1Bot::play(float dt) {
    const int state = view->getPlayState();
    if (state == View::kFalling && previousState != View::kFalling) {
        ++falls;
    }
    previousState = state;
    if (view->getScore() > previousScore) {
        crossings += view->getScore() - previousScore;
    }
    previousScore = view->getScore();

    if (state == View::kGrowing && holding) {
        // Lift now when one more frame of growth would carry the bridge past the aim.
        const float next =
            (view->getStickScale() + h1::kGrowRate * dt) * view->getStick()->getContentSize().width;
        if (next > aim()) {
            holding = false;
            BotUtil::touchUp(holdPoint());
        }
        return;
    }
    if (state != View::kReady) {
        sinceReady = 0.0f;
        return;
    }
    if (holding) {
        // The press was not taken (the game was busy): let go and look again.
        holding = false;
        BotUtil::touchUp(holdPoint());
        return;
    }
    // Wait for the next platform to stop, as its box is only known then.
    if (!(view->getTargetRect() == view->getNextGround()->getGroundRect())) {
        return;
    }
    sinceReady += dt;
    if (sinceReady < kLookTime) {
        return;
    }
    sinceReady = 0.0f;
    holding = true;
    BotUtil::touchDown(holdPoint());
}

float H1Bot::aim() const {
    H1_Ground* next = view->getNextGround();
    const float toFarEdge = next->getPositionX() - view->getCurrentGround()->getPositionX();
    if (missAfter > 0 && view->getScore() >= missAfter) {
        return toFarEdge - next->getGroundWidth() - kMissShortfall;
    }
    return toFarEdge - next->getGroundWidth() / 2;
}
