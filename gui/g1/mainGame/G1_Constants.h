#pragma once

// The numbers of game G1, with their units. Positions are absolute design points (not scaled to the
// visible size), origin at the bottom left.
namespace g1 {

// The board.
inline constexpr int kColumns = 4;
inline constexpr int kRows = 3;
inline constexpr int kCells = kColumns * kRows;
inline constexpr float kCellStepX = 250.0f;     // points between two columns
inline constexpr float kCellStepY = 200.0f;     // points between two rows
inline constexpr float kCharacterX0 = 240.0f;   // points: where the character lands in column 0
inline constexpr float kCharacterY0 = 110.0f;   // points: where the character lands in row 0
inline constexpr float kTileX0 = 220.0f;        // points: the bottom-left corner of a tile in column 0
inline constexpr float kTileY0 = 45.0f;         // points: the bottom-left corner of a tile in row 0
inline constexpr float kTileTouchHeight = 1.8f; // touch area height, in tile picture heights
inline constexpr float kBoardMargin = 20.0f;    // points kept free beside a board shrunk to fit the screen

// Rules.
inline constexpr float kStartTime = 20.0f; // seconds on the countdown at the start of a game
inline constexpr float kClockBonus = 1.0f; // seconds a clock item adds
inline constexpr int kItemsPerSet = 3;
inline constexpr int kClockOdds = 25;       // one item in this many is a clock
inline constexpr int kOrdinaryPictures = 5; // "g1/it1.png" to "g1/it5.png"
inline constexpr int kNoCell = -1;          // marks the character's cell among the candidates

// Animations, in seconds (and points for heights).
inline constexpr float kTileFadeDelay = 0.1f; // between two tiles of the entrance
inline constexpr float kTileFadeTime = 0.15f;
inline constexpr float kCharacterShowDelay = 1.5f;
inline constexpr float kCharacterBlinkTime = 0.3f;
inline constexpr int kCharacterBlinks = 3;
inline constexpr float kItemShowDelay = 0.075f; // between two items of a new set
inline constexpr float kItemFadeInTime = 0.1f;
inline constexpr float kItemYOffset = -10.0f; // points from the middle of the tile's touch area
inline constexpr float kEatRiseDelay = 0.15f;
inline constexpr float kEatRiseTime = 0.15f;
inline constexpr float kEatRiseAbove = 100.0f; // points above the tile's touch area
inline constexpr float kEatFadeDelay = 0.26f;
inline constexpr float kEatFadeTime = 0.1f;
inline constexpr float kJumpTime = 0.2f;
inline constexpr float kJumpHeight = 100.0f; // points

// Head-up display.
inline constexpr float kHudMargin = 10.0f;     // points from the top and the sides of the screen
inline constexpr float kScorePanelTop = 95.0f; // points from the top of the screen
inline constexpr float kHudTextX = 20.0f;      // points from a panel's left edge
inline constexpr float kHudFontSize = 36.0f;
inline constexpr int kHudTextZ = 100;
inline constexpr int kPausePressedOpacity = 150; // of 255
inline constexpr int kOverlayZ = 100;

// Log sites.
inline constexpr int kLogSiteJump = 132;

} // namespace g1
