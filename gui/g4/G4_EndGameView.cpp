#include "gui/g4/G4_EndGameView.h"

#include "gui/base/OverlayFactory.h"

namespace {

// A tap that ends outside the panel restarts, like the close button.
constexpr PanelEndLayout kLayout{kCommonPanelLook, "TIME UP", "common/bgScore.png", 10.0f, true};

} // namespace

G4_EndGameView* G4_EndGameView::create(BaseMainGame* game) {
    return createOverlay<G4_EndGameView>(game);
}

G4_EndGameView::G4_EndGameView() : BasePanelEndGame(kLayout) {}
