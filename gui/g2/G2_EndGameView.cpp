#include "gui/g2/G2_EndGameView.h"

#include "gui/base/OverlayFactory.h"

namespace {

// A tap that ends outside the panel restarts, like the close button.
constexpr PanelEndLayout kLayout{kCommonPanelLook, "TIME UP", "common/bgScore.png", 10.0f, true};

} // namespace

G2_EndGameView* G2_EndGameView::create(BaseMainGame* game) {
    return createOverlay<G2_EndGameView>(game);
}

G2_EndGameView::G2_EndGameView() : BasePanelEndGame(kLayout) {}
