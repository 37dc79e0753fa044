/*
 * Gives the shared start panel the common look and leaves creation to the overlay factory.
 */
#include "gui/h2/H2_PreGame.h"

#include "gui/base/OverlayFactory.h"

H2_PreGame* H2_PreGame::create(BaseMainGame* game) {
    return createOverlay<H2_PreGame>(game);
}

H2_PreGame::H2_PreGame() : BasePanelPreGame(kCommonPanelLook) {}
