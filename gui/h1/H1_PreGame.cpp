/*
 * Gives the shared start panel the common look, adding no behaviour.
 */
#include "gui/h1/H1_PreGame.h"

#include "gui/base/OverlayFactory.h"

H1_PreGame* H1_PreGame::create(BaseMainGame* game) {
    return createOverlay<H1_PreGame>(game);
}

H1_PreGame::H1_PreGame() : BasePanelPreGame(kCommonPanelLook) {}
