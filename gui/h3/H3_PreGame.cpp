/*
 * Gives the shared start panel the common look and leaves creation to the overlay factory.
 */
#include "gui/h3/H3_PreGame.h"

#include "gui/base/OverlayFactory.h"

H3_PreGame* H3_PreGame::create(BaseMainGame* game) {
    return createOverlay<H3_PreGame>(game);
}

H3_PreGame::H3_PreGame() : BasePanelPreGame(kCommonPanelLook) {}
