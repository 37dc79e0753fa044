/*
 * Feeds one constant layout to the shared panel end screen, whose base class supplies the
 * behaviour beyond creation.
 */
#include "gui/h4/H4_EndGameView.h"

#include "gui/base/OverlayFactory.h"

namespace {

// Only the close button restarts.
constexpr PanelEndLayout kLayout{kH4PanelLook, "Game Over", "h4/diem.png", 5.0f, false};

} // namespace

H4_EndGameView* H4_EndGameView::create(BaseMainGame* game) {
    return createOverlay<H4_EndGameView>(game);
}

H4_EndGameView::H4_EndGameView() : BasePanelEndGame(kLayout) {}
