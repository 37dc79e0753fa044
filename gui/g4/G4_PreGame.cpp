/*
 * Builds game G4's start screen from the shared pre-game panel.
 */
#include "gui/g4/G4_PreGame.h"

#include "gui/base/OverlayFactory.h"

G4_PreGame* G4_PreGame::create(BaseMainGame* game) {
    return createOverlay<G4_PreGame>(game);
}

G4_PreGame::G4_PreGame() : BasePanelPreGame(kCommonPanelLook) {}
