/*
 * Passes the shared panel look to the base panel, which supplies the rest.
 */
#include "gui/g3/G3_PreGame.h"

#include "gui/base/OverlayFactory.h"

G3_PreGame* G3_PreGame::create(BaseMainGame* game) {
    return createOverlay<G3_PreGame>(game);
}

G3_PreGame::G3_PreGame() : BasePanelPreGame(kCommonPanelLook) {}
