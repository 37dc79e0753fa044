#pragma once

// The numbers of game H4, with their units. Rotations are in degrees, positive clockwise.
namespace h4 {

// The figure and the shaft.
inline constexpr float kCharY = 200.0f; // points: the figure's height on the screen and at start in the world
inline constexpr float kTapMinY = 200.0f;            // points: a tap counts only strictly above this height
inline constexpr float kLeapSpeed = 700.0f;          // points per second, sideways in flight
inline constexpr float kLeapBoost = 300.0f;          // points per second added to the scrolling on take-off
inline constexpr float kBaseSpeed = 300.0f;          // points per second of scrolling at the start
inline constexpr float kSpeedUpDistance = 50000.0f;  // points climbed per further kBaseSpeed of scrolling
inline constexpr float kWallInset = 10.0f;           // points the clinging figure sinks into its wall
inline constexpr float kLeftWallRotation = 100.0f;   // degrees: lying against the left wall
inline constexpr float kRightWallRotation = -100.0f; // degrees: lying against the right wall
inline constexpr int kWallSegments = 13;             // segment pairs per wall, recycled bottom to top
inline constexpr float kRightWallX = 64.0f;          // points: the right segments stand at W minus this

// Waves.
inline constexpr float kWaveDistance = 400.0f;     // points scrolled between two waves
inline constexpr int kWaveDraw = 100;              // a wave draws r from 1 to this
inline constexpr int kLastBallWave = 5;            // r up to here: a ball
inline constexpr int kLastEmptyWave = 25;          // then nothing
inline constexpr int kLastBirdWave = 50;           // then a bird
inline constexpr int kLastSquirrelWave = 75;       // then a squirrel on a branch
inline constexpr int kLastArcherWave = 90;         // then an archer; above it a cot
inline constexpr float kLaneInset = 50.0f;         // points from a wall to the lane of birds and squirrels
inline constexpr float kBallLaneMargin = 100.0f;   // points of the shaft's width where no ball appears
inline constexpr float kBirdCrossTime = 2.5f;      // seconds from one lane to the other
inline constexpr float kSquirrelCrossTime = 4.0f;  // seconds from one lane to the other
inline constexpr float kBranchDrop = 14.0f;        // points between the squirrel's feet and its branch
inline constexpr float kBranchPieceStep = 22.0f;   // points per middle piece when counting them
inline constexpr float kArcherWallOverlap = 20.0f; // points an archer stands into the right wall
inline constexpr float kRetireDepth = 500.0f;      // points below the figure where things leave play

// Hit boxes.
inline constexpr float kCotStripInset = 15.0f;  // points the cot's strip starts left of the cot
inline constexpr float kCotStripHeight = 15.0f; // points

// Balls and the bubble.
inline constexpr int kMaxBalls = 3;
inline constexpr int kBallPrice = 3;           // coins for a ball when none is left
inline constexpr float kBubbleTime = 5.0f;     // seconds
inline constexpr float kBubbleBoost = 1000.0f; // points per second added while the bubble is on

// Death and continue.
inline constexpr float kDeathSkewY = -1.0f;   // degrees
inline constexpr float kDeathDrop = 500.0f;   // points the dead figure falls
inline constexpr float kDeathDropTime = 1.5f; // seconds
inline constexpr float kPanelDelay = 2.0f;    // seconds from the death to the continue panel
inline constexpr int kContinueBasePrice = 10; // coins for the first continue
inline constexpr int kContinuePriceStep = 5;  // coins more for each continue already bought

// Actors.
inline constexpr float kFrameDelay = 0.1f;      // seconds per animation frame
inline constexpr float kBubblePulseTime = 0.5f; // seconds per half pulse
inline constexpr float kBubbleScaleUp = 1.1f;
inline constexpr float kBubbleScaleDown = 0.9f;
inline constexpr float kArrowY = 10.0f;          // points above the archer's centre
inline constexpr float kArrowStartX = -60.0f;    // points from the archer's centre
inline constexpr float kArrowShortfall = 100.0f; // points: an arrow flies W minus this
inline constexpr float kArrowFlightTime = 2.0f;  // seconds
inline constexpr float kBallShake = 5.0f;        // points to the right and back
inline constexpr float kBallShakeTime = 0.2f;    // seconds each way

// Head-up display.
inline constexpr float kHudTopMargin = 10.0f;  // points above the score and coin boards
inline constexpr float kHudBoardShift = 20.0f; // points the boards move towards the middle
inline constexpr float kHudBoardGap = 10.0f;   // points at least between the two boards
inline constexpr float kPanelMargin = 10.0f;   // points at least between the continue panel and a side
inline constexpr float kHudFontSize = 24.0f;
inline constexpr float kCoinIconX = 10.0f;        // points from a board's left edge
inline constexpr float kButtonMargin = 50.0f;     // points from the screen's bottom (and left) edge
inline constexpr float kPauseRightMargin = 10.0f; // points
inline constexpr float kPanelQuestionFontSize = 24.0f;
inline constexpr float kPanelCostFontSize = 18.0f;
inline constexpr float kOkButtonShift = 20.0f;   // points right of the picture's centre
inline constexpr float kQuestionX = 150.0f;      // points in the panel picture
inline constexpr float kQuestionY = 250.0f;      // points in the panel picture
inline constexpr float kQuestionWidth = 150.0f;  // points of the wrapping box
inline constexpr float kQuestionHeight = 500.0f; // points of the wrapping box

// z-orders.
inline constexpr int kWorldZ = 1;
inline constexpr int kHudZ = 100;
inline constexpr int kBallBtnZ = 10;
inline constexpr int kOverlayZ = 100;
inline constexpr int kCharZ = 10;

} // namespace h4
