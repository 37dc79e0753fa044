/*
 * Gives the shared end panel game H2's fixed layout and leaves creation and binding to the overlay
 * factory.
 */
#include "gui/h2/H2_EndGameView.h"

#include "gui/base/OverlayFactory.h"

namespace {

// Only the close button restarts.
constexpr PanelEndLayout kLayout{kCommonPanelLook, "RUN DOWN", "common/bgScore.png", 10.0f, false};

} // namespace

H2_EndGameView* H2_EndGameView::create(BaseMainGame* game) {
    return createOverlay<H2_EndGameView>(game);
}

H2_EndGameView::H2_EndGameView() : BasePanelEndGame(kLayout) {}
