/*
 * Builds game G1's end screen, with the title and score in the upper half and two buttons stacked
 * below the middle. Heights are fractions of the visible size, while the buttons are spaced by
 * their own height. The score label starts with a placeholder that setScore replaces.
 */
#include "gui/g1/G1_EndGame.h"

#include <cstdio>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/OverlayFactory.h"
#include "gui/base/OverlayKit.h"
#include "gui/g1/G1_ScreenLook.h"

namespace {

constexpr int kPlaceholderScore = 123; // shown until the game's first setScore
constexpr float kScoreSize = 36.0f;
constexpr float kTitleHeight = 0.75f; // of the visible height
constexpr float kScoreHeight = 0.6f;

std::string scoreText(int score) {
    char text[32];
    std::snprintf(text, sizeof text, "Score: %d", score);
    return text;
}

} // namespace

G1_EndGame* G1_EndGame::create(BaseMainGame* game) {
    return createOverlay<G1_EndGame>(game);
}

void G1_EndGame::setScore(int score) {
    // A score that arrives before initData has made the label is dropped.
    if (scoreLabel) {
        scoreLabel->setString(scoreText(score));
    }
}

void G1_EndGame::initData() {
    const engine::Size screen = OverlayKit::visibleSize();
    setContentSize(screen);
    auto* menu = OverlayKit::addMenu(this);

    OverlayKit::addText(this, "Time out!", kG1TextSize, {screen.width / 2, screen.height * kTitleHeight});
    scoreLabel = OverlayKit::addText(this, scoreText(kPlaceholderScore), kScoreSize,
                                     {screen.width / 2, screen.height * kScoreHeight});

    restartBtn = OverlayKit::addShrunkButton(menu, kG1ButtonImage, "Restart", kG1TextSize);
    const float height = restartBtn->getContentSize().height;
    restartBtn->setPosition(screen.width / 2, screen.height / 2 - height / 2 - kG1ButtonGap);

    adsBtn = OverlayKit::addShrunkButton(menu, kG1ButtonImage, "More games", kG1TextSize);
    // With a height of 60 and a gap of 10, the buttons sit 40 and 110 below the middle, one height
    // plus one gap apart.
    adsBtn->setPosition(screen.width / 2, screen.height / 2 - height * 1.5f - 2 * kG1ButtonGap);
}
