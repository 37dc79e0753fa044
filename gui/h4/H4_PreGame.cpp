/*
 * Gives the shared panel start screen this game's look; the base class does the rest.
 */
#include "gui/h4/H4_PreGame.h"

#include "gui/base/OverlayFactory.h"

H4_PreGame* H4_PreGame::create(BaseMainGame* game) {
    return createOverlay<H4_PreGame>(game);
}

H4_PreGame::H4_PreGame() : BasePanelPreGame(kH4PanelLook) {}
