/*
 * Gives the shared end panel game H3's fixed layout and leaves creation and binding to the overlay
 * factory.
 */
#include "gui/h3/H3_EndGameView.h"

#include "gui/base/OverlayFactory.h"

namespace {

// Only the close button restarts.
constexpr PanelEndLayout kLayout{kCommonPanelLook, "TIME UP", "common/bgScore.png", 10.0f, false};

} // namespace

H3_EndGameView* H3_EndGameView::create(BaseMainGame* game) {
    return createOverlay<H3_EndGameView>(game);
}

H3_EndGameView::H3_EndGameView() : BasePanelEndGame(kLayout) {}
