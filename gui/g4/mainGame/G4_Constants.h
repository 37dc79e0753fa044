#pragma once

// The numbers of game G4, with their units. Positions are design points, origin at the bottom left;
// W is the visible width.
namespace g4 {

// Rules.
inline constexpr int kQueueLength = 10;       // places of the row known ahead, the runner's own included
inline constexpr float kStartTime = 20.0f;    // seconds on the countdown at the start of a game
inline constexpr float kClockBonus = 5.0f;    // seconds a collected clock adds
inline constexpr int kClockOddsBase = 13;     // a ground carries a clock one time in (this - stage)
inline constexpr int kClockDraw = 1;          // the draw that gives the clock
inline constexpr float kWeightScale = 100.0f; // weights are drawn in hundredths

// The row of grounds.
inline constexpr float kGroundStep = 170.0f;  // points between two places of the row
inline constexpr float kGroundY = 200.0f;     // points: the grounds' centres, and the runner's feet
inline constexpr float kFallSpriteY = 100.0f; // points: the bottom of the fall animation
inline constexpr float kEffectY = 40.0f;      // points above a ground picture's bottom: the dust puff
inline constexpr float kScrollTime = 0.2f;    // seconds the world takes to slide one advance
inline constexpr int kBgTiles = 3;            // tiles per background layer, recycled left to right

// Grounds.
inline constexpr float kLandingDelay = 0.33f; // seconds from a jump to its landing
inline constexpr float kDustScale = 2.0f;
inline constexpr float kDustScaleTime = 2.0f;    // seconds
inline constexpr float kDustFadeTime = 0.8f;     // seconds, at the least
inline constexpr float kDustFadeStep = 0.1f;     // seconds more per unit of the draw
inline constexpr int kDustFadeDraws = 20;        // the draw runs from 0 to this - 1
inline constexpr float kClockRise = 100.0f;      // points the collected clock jumps up
inline constexpr float kClockJumpHeight = 30.0f; // points
inline constexpr float kClockJumpTime = 0.7f;    // seconds
inline constexpr float kClockFadeDelay = 0.5f;   // seconds
inline constexpr float kClockFadeTime = 0.19f;   // seconds

// The runner.
inline constexpr float kHopHeight = 70.0f;      // points
inline constexpr float kHopTime = 0.3f;         // seconds
inline constexpr int kJumpFrames = 6;           // "g4/C1.png" to "g4/C6.png"
inline constexpr float kJumpFrameDelay = 0.05f; // seconds
inline constexpr int kDieFrames = 11;           // "g4/n1.png" to "g4/n11.png"
inline constexpr float kDieFrameDelay = 0.1f;   // seconds
inline constexpr float kFallDelay = 0.3f;       // seconds from the jump into a gap to the fall
inline constexpr float kHiddenTime = 1.0f;      // seconds the runner stays hidden after the fall starts
inline constexpr float kRecoveryDelay = 2.0f;   // seconds from the fall to the scroll off the gap
inline constexpr float kReviveDelay = 0.33f;    // seconds from that scroll to the runner's return
inline constexpr float kReviveBlinkTime = 0.5f; // seconds
inline constexpr int kReviveBlinks = 3;

// Head-up display.
inline constexpr float kHudMargin = 10.0f;    // points from the screen's edges
inline constexpr float kHudTextInset = 30.0f; // points from a panel's right edge to its text
inline constexpr float kHudFontSize = 24.0f;
inline constexpr float kGiftGap = 5.0f; // points between the pause and the gift buttons
inline constexpr float kGiftScale = 0.65f;
inline constexpr int kGiftPressedOpacity = 200; // of 255
inline constexpr int kHudZ = 100;
inline constexpr int kOverlayZ = 100;
inline constexpr int kWorldZ = 0;
inline constexpr int kParallaxZ = -1;
inline constexpr int kGroundContainerZ = 10; // in the parallax node
inline constexpr int kGroundSpriteZ = 10;
inline constexpr int kEffectZ = 0;

} // namespace g4
