#include "gui/g3/G3_EndGameView.h"

#include "gui/base/OverlayFactory.h"

namespace {

// A tap that ends outside the panel restarts, like the close button.
constexpr PanelEndLayout kLayout{kCommonPanelLook, "TIME UP", "common/bgScore.png", 10.0f, true};

} // namespace

G3_EndGameView* G3_EndGameView::create(BaseMainGame* game) {
    return createOverlay<G3_EndGameView>(game);
}

G3_EndGameView::G3_EndGameView() : BasePanelEndGame(kLayout) {}
