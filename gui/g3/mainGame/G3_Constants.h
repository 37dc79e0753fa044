#pragma once

#include "engine/base/Color.h"

// The numbers of game G3, with their units. Positions are design points, origin at the bottom left.
namespace g3 {

// Rules.
inline constexpr float kStartTime = 20.0f; // seconds on the countdown at the start of a game
inline constexpr int kDishesAtRestart = 7; // belt steps made, without animation, to fill the belt

// The belt, in the coordinates of the background (belt and pieces) and of the belt (dishes).
inline constexpr float kStep = 170.0f;    // points the belt moves left per eaten dish
inline constexpr float kStepTime = 0.2f;  // seconds one animated belt step takes
inline constexpr float kNewDishX = 85.0f; // points right of the screen's right edge: the first dish
inline constexpr float kDishY = 310.0f;   // points
inline constexpr int kPieces = 10;
inline constexpr float kPieceY = 295.0f;           // points
inline constexpr float kPieceGap = 1.0f;           // points between two pieces as first laid out
inline constexpr float kPiecesAtRestartX = 300.0f; // points: the first piece after a restart, on the belt
inline constexpr float kFoodOnDishY = 10.0f;       // points above the dish's bottom edge

// The character.
inline constexpr float kCharacterX = 250.0f;  // points from the screen's left edge
inline constexpr float kCharacterY = 360.0f;  // points
inline constexpr int kChewFrames = 4;         // "common/cha1.png" to "common/cha4.png"
inline constexpr float kChewFrameTime = 0.1f; // seconds per frame
inline constexpr int kChewRounds = 2;
inline constexpr int kChewTag = 3001;

// The food buttons.
inline constexpr float kButtonStep = 220.0f;  // points between two buttons
inline constexpr float kButtonMargin = 10.0f; // points kept free beside a row shrunk to fit the screen
inline constexpr engine::Color3B kPressedGrey{128, 128, 128};

// Head-up display.
inline constexpr float kHudMargin = 10.0f;    // points from the top and the sides of the screen
inline constexpr float kHudTextRight = 30.0f; // points from a panel's right edge to its readout's
inline constexpr float kHudFontSize = 24.0f;
inline constexpr float kGiftGap = 5.0f; // points between the pause and the gift button
inline constexpr float kGiftScale = 0.65f;
inline constexpr int kGiftPressedOpacity = 200; // of 255
inline constexpr int kHudZ = 100;
inline constexpr int kBackgroundZ = -100;
inline constexpr int kOverlayZ = 100;

// Log sites.
inline constexpr int kLogSiteWidth = 110;
inline constexpr int kLogSiteRecycle = 320;

} // namespace g3
