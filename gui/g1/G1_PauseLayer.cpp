/*
 * Builds game G1's pause screen as a column of three buttons, with the middle one at the centre of
 * the visible area.
 */
#include "gui/g1/G1_PauseLayer.h"

#include "engine/scene/MenuItemSprite.h"
#include "gui/base/OverlayFactory.h"
#include "gui/base/OverlayKit.h"
#include "gui/g1/G1_ScreenLook.h"

G1_PauseLayer* G1_PauseLayer::create(BaseMainGame* game) {
    return createOverlay<G1_PauseLayer>(game);
}

void G1_PauseLayer::initData() {
    const engine::Size screen = OverlayKit::visibleSize();
    setContentSize(screen);
    auto* menu = OverlayKit::addMenu(this);

    resumeBtn = OverlayKit::addShrunkButton(menu, kG1ButtonImage, "Resume", kG1TextSize);
    // The first button's height sets the spacing for all three: a height of 60 gives a step of 70,
    // so equally tall neighbours stay 10 points apart.
    const float step = resumeBtn->getContentSize().height + kG1ButtonGap;
    resumeBtn->setPosition(screen.width / 2, screen.height / 2 + step);

    restartBtn = OverlayKit::addShrunkButton(menu, kG1ButtonImage, "Restart", kG1TextSize);
    restartBtn->setPosition(screen.width / 2, screen.height / 2);

    adsBtn = OverlayKit::addShrunkButton(menu, kG1ButtonImage, "More games", kG1TextSize);
    adsBtn->setPosition(screen.width / 2, screen.height / 2 - step);
}
