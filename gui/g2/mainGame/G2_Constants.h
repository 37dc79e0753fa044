#pragma once

// The numbers of game G2, with their units. Positions are design points, origin at the bottom left;
// x positions that depend on the screen are offsets from the middle of the visible width.
namespace g2 {

// Rules.
inline constexpr float kStartTime = 20.0f;  // seconds on the countdown at the start of a game
inline constexpr float kClockBonus = 5.0f;  // seconds a clock on the path adds
inline constexpr float kTrapPenalty = 3.0f; // seconds a trap costs
inline constexpr int kLinesAbove = 10;      // lines generated above the first line at a restart
inline constexpr int kStartIndex = 1;       // the character's piece index on the start line
inline constexpr int kThreePieces = 3;
inline constexpr int kFourPieces = 4;
inline constexpr int kClockOdds = 10; // a path piece carries a clock once in this many
inline constexpr int kPlainOdds = 3;  // a piece off the path is plain once in this many, else a trap

// Pieces and lines.
inline constexpr float kPieceWidth = 190.0f;  // points
inline constexpr float kPieceHeight = 100.0f; // points
inline constexpr float kPieceGap = 90.0f;     // points between two pieces of a line, edge to edge
// Points from the middle of the screen to the left edge of a line of four or of three pieces.
inline constexpr float kFourLineLeft = 2 * kPieceWidth + 1.5f * kPieceGap;
inline constexpr float kThreeLineLeft = 1.5f * kPieceWidth + kPieceGap;
inline constexpr float kPieceY = 50.0f;     // points: a piece's centre above its line's origin
inline constexpr float kClockY = 80.0f;     // points: the clock's foot above the bottom of its piece
inline constexpr float kLineStep = 250.0f;  // points between two lines; the world scrolls by this per jump
inline constexpr float kFirstLineY = 50.0f; // points: the lowest line's origin
// Points kept free beside a four-piece line shrunk to fit, and above the direction buttons.
inline constexpr float kFieldMargin = 20.0f;

// The character.
inline constexpr float kCharacterY = 130.0f; // points: where its feet stand on the screen
inline constexpr float kJumpTime = 0.2f;     // seconds
inline constexpr float kJumpHeight = 80.0f;  // points
inline constexpr float kTrapShift = 140.0f;  // points sideways from its piece to a trap it lands on
inline constexpr float kBlinkTime = 0.5f;    // seconds
inline constexpr int kBlinks = 3;
inline constexpr float kFallTime = 0.75f;    // seconds
inline constexpr float kFallY = -100.0f;     // points: where the fall at the end of a game ends
inline constexpr float kFallHeight = 300.0f; // points

// The world.
inline constexpr float kScrollTime = 0.2f;     // seconds
inline constexpr int kCloudOdds = 10;          // a jump brings a cloud once in this many
inline constexpr int kCloudDriftSpread = 10;   // seconds: a cloud's drift lasts kCloudDriftMin plus 0 to 9
inline constexpr float kCloudDriftMin = 27.0f; // seconds
inline constexpr float kSkyRatio = 0.05f;      // of the world's scroll, per background layer
inline constexpr float kCloudRatio = 0.1f;
inline constexpr float kFarRatio = 0.1f;
inline constexpr float kMidRatio = 0.25f;
inline constexpr float kNearRatio = 0.6f;

// Head-up display.
inline constexpr float kHudMargin = 10.0f;    // points from the top and the right of the screen
inline constexpr float kScorePanelX = 10.0f;  // points right of the time panel
inline constexpr float kReadoutInset = 30.0f; // points from a panel's right edge to its readout
inline constexpr float kHudFontSize = 24.0f;
inline constexpr float kButtonInsetX = 30.0f; // points from the side of the screen
inline constexpr float kButtonY = 20.0f;      // points above the bottom of the screen
inline constexpr float kAdsGap = 5.0f;        // points between the pause and the gift button
inline constexpr float kAdsScale = 0.65f;
inline constexpr int kPressedOpacity = 150;    // of 255, a direction button held down
inline constexpr int kAdsPressedOpacity = 200; // of 255
inline constexpr float kButtonFadeTime = 0.2f; // seconds
inline constexpr int kHudZ = 100;
inline constexpr int kOverlayZ = 100;
inline constexpr int kSkyZ = -10;
inline constexpr int kBackgroundZ = -1;
inline constexpr int kCharacterZ = 10;

// Log sites.
inline constexpr int kLogSiteRestart = 219;

} // namespace g2
