/*
 * Builds game G1's start screen: create hands the game to the overlay factory, and initData fills
 * one menu with two buttons and lets OverlayKit place them as a pair.
 */
#include "gui/g1/G1_PreGame.h"

#include "engine/scene/MenuItemSprite.h"
#include "gui/base/OverlayFactory.h"
#include "gui/base/OverlayKit.h"
#include "gui/g1/G1_ScreenLook.h"

G1_PreGame* G1_PreGame::create(BaseMainGame* game) {
    return createOverlay<G1_PreGame>(game);
}

void G1_PreGame::initData() {
    setContentSize(OverlayKit::visibleSize());
    auto* menu = OverlayKit::addMenu(this);
    adsBtn = OverlayKit::addShrunkButton(menu, kG1ButtonImage, "More games", kG1TextSize);
    startBtn = OverlayKit::addShrunkButton(menu, kG1ButtonImage, "Start", kG1TextSize);
    OverlayKit::placePairAroundCentre(startBtn, adsBtn, kG1ButtonGap);
}
