/*
 * Gives tests a main view whose hooks can be scripted beforehand and observed afterwards. The
 * result fields and the two running switches decide what a hook returns and writes, while the
 * journal and runningAtResume keep what the framework did around it. The screens come in as
 * factories, which create stores before it calls init, because initData needs them.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BaseMainGame.h"
#include "gui/base/BasePauseGame.h"
#include "gui/base/BasePreGame.h"
#include "gui/base/OverlayKit.h"

/// A main view with no rules: it journals every hook call (and whatever else a test appends), builds
/// a pause and a gift button, two labels and the screens it is given, and counts the touches that
/// reach it beneath its overlays.
class ProbeGame : public BaseMainGame {
public:
    // Each factory gets the game and returns the overlay for it. initData calls pre and end, so
    // both must be set: calling an empty std::function throws. pause is called at every
    // getPauseLayer.
    struct Screens {
        std::function<BasePreGame*(BaseMainGame*)> pre;
        std::function<BaseEndGame*(BaseMainGame*)> end;
        std::function<BasePauseGame*(BaseMainGame*)> pause;
        // The same order as the end screen's unless a test picks another.
        int preZOrder = 100;
    };

    static constexpr int kOverlayZOrder = 100;
    static inline const engine::Vec2 kPauseButtonAt{60.0f, 1220.0f};
    static inline const engine::Vec2 kGiftButtonAt{200.0f, 1220.0f};

    static ProbeGame* create(Screens screens) {
        auto* game = new ProbeGame(std::move(screens));
        game->autorelease();
        game->init();
        return game;
    }

    using BaseMainGame::adsBtn;
    using BaseMainGame::endGameLayer;
    using BaseMainGame::isRunning;
    using BaseMainGame::pauseBtn;
    using BaseMainGame::preGameLayer;
    using BaseMainGame::scoreLabel;
    using BaseMainGame::timeLabel;

    std::vector<std::string> journal;
    // The framework writes this to isRunning after onStart, over whatever the hook itself wrote;
    // restartResult does the same for onRestart.
    bool startResult = true;
    bool restartResult = true;
    bool clearRunningInHooks = false; ///< onStart, onRestart and onResume write isRunning = false
    bool setRunningInHooks = false;   ///< ... or true
    int finalScore = 0;
    int touchesBeneath = 0;
    bool askingToContinue = false; ///< what isAskingToContinue answers
    bool runningAtResume = false;  ///< isRunning as the last onResume found it

    void initData() override {
        journal.push_back("initData");
        auto* menu = OverlayKit::addMenu(this);
        pauseBtn = OverlayKit::addFadedButton(menu, "common/close.png", kPauseButtonAt);
        adsBtn = OverlayKit::addFadedButton(menu, "common/gift.png", kGiftButtonAt);
        // Differs from the text a round begins with, so a test can see the start put it back to
        // "Score: 0".
        scoreLabel = OverlayKit::addText(this, "Score: 7", 30, {600, 1220});
        timeLabel = OverlayKit::addText(this, "20", 30, {600, 1180});

        preGameLayer = screens.pre(this);
        addChild(preGameLayer, screens.preZOrder);
        endGameLayer = screens.end(this);
        endGameLayer->setVisible(false);
        addChild(endGameLayer, kOverlayZOrder);

        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Scene graph priority offers a touch to the nodes drawn on top first. The menu and the
        // overlays are children of this node, so the listener counts only what they let through.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBeneath;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, this);
    }
    void onResume() override {
        journal.push_back("onResume");
        // Read before writeRunning, or it would hold the probe's own value instead of the
        // framework's.
        runningAtResume = isRunning;
        writeRunning();
    }
    // The wording carries the flag, so comparing with plain "onPause" also checks that the game
    // was stopped before the hook.
    void onPause() override { journal.push_back(isRunning ? "onPause while running" : "onPause"); }
    bool onStart() override {
        journal.push_back("onStart");
        writeRunning();
        return startResult;
    }
    bool onRestart() override {
        journal.push_back("onRestart");
        writeRunning();
        return restartResult;
    }
    void onEndGame() override {
        // As in onPause, the plain entry appears only when the order was right, here with the end
        // screen already visible.
        journal.push_back(endGameLayer->isVisible() ? "onEndGame" : "onEndGame before the end screen showed");
        endGameLayer->setScore(finalScore);
    }
    bool isAskingToContinue() const override { return askingToContinue; }
    BasePauseGame* getPauseLayer() override {
        journal.push_back("getPauseLayer");
        return screens.pause(this);
    }

private:
    explicit ProbeGame(Screens steps) : screens(std::move(steps)) {}

    // With both switches on, the second one wins and the flag ends up true; with both off, the
    // flag stays as it was.
    void writeRunning() {
        if (clearRunningInHooks) {
            isRunning = false;
        }
        if (setRunningInHooks) {
            isRunning = true;
        }
    }

    Screens screens;
};
