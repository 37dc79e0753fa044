/*
 * Supplies a start screen that takes its look from the shared kCommonPanelLook.
 */
#include "gui/g2/G2_PreGame.h"

#include "gui/base/OverlayFactory.h"

G2_PreGame* G2_PreGame::create(BaseMainGame* game) {
    return createOverlay<G2_PreGame>(game);
}

G2_PreGame::G2_PreGame() : BasePanelPreGame(kCommonPanelLook) {}
