/*
 * Fixes the title, score picture and restart rule of the shared end panel in one constant handed
 * to the base class.
 */
#include "gui/h1/H1_EndGameView.h"

#include "gui/base/OverlayFactory.h"

namespace {

// Only the close button restarts.
constexpr PanelEndLayout kLayout{kCommonPanelLook, "RUN DOWN", "common/bgScore.png", 10.0f, false};

} // namespace

H1_EndGameView* H1_EndGameView::create(BaseMainGame* game) {
    return createOverlay<H1_EndGameView>(game);
}

H1_EndGameView::H1_EndGameView() : BasePanelEndGame(kLayout) {}
