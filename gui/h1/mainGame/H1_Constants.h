#pragma once

// The numbers of game H1, with their units. Rotations are in degrees, positive clockwise.
namespace h1 {

// Platforms.
inline constexpr int kFirstGroundColumns = 10;
inline constexpr int kMaxGroundColumns = 5;        // a new platform has 1 to this many columns
inline constexpr int kGroundRows = 11;             // tiles stacked under each column
inline constexpr float kTileHeight = 36.0f;        // points between two rows
inline constexpr float kEndColumnWidth = 36.0f;    // points: the first and the last column
inline constexpr float kMiddleColumnWidth = 40.0f; // points: every column between them
inline constexpr float kGroundDepth = 100.0f;      // points of the platform's box under its top edge
inline constexpr float kGroundX = 100.0f;          // points: right edge of the first platform
inline constexpr float kGroundY = 350.0f;          // points: top edge of every platform
inline constexpr float kMinGap = 30.0f;            // points between two platforms, at least
inline constexpr float kMaxReachMargin =
    100.0f;                               // points: the next right edge is at most W minus this further on
inline constexpr float kSlideTime = 0.1f; // seconds the next platform takes to slide in

// The runner and the view.
inline constexpr float kRunnerInset = 30.0f;    // points the runner stands left of a platform's right edge
inline constexpr float kRunnerScreenX = 100.0f; // points: the runner's place on the screen
inline constexpr float kRunSpeed = 200.0f;      // points per second across the bridge
inline constexpr float kFallSpeed = 1000.0f;    // points per second down
inline constexpr float kAnimationDelay = 0.05f; // seconds per frame of the runner's animations
inline constexpr int kAnimationFrames = 4;

// The stick.
inline constexpr float kStickInset = 3.0f; // points the stick stands left of the platform's edge
inline constexpr float kGrowRate = 20.0f;  // vertical scale per second while the finger is down
inline constexpr int kGrowSoundFrames = 5; // the growing sound starts every this many frames
inline constexpr float kTurnAngle = 90.0f; // degrees per turn: down onto the gap, then hanging
inline constexpr float kTurnTime = 0.5f;   // seconds per turn

// The fall.
inline constexpr float kShakeOffset = 30.0f; // points the world shakes up and right, then back
inline constexpr float kShakeTime = 0.1f;    // seconds each way
inline constexpr float kEndDelay = 0.5f;     // seconds from the start of the shake to the end screen

// Head-up display.
inline constexpr float kHudMargin = 10.0f; // points from the screen's edges
inline constexpr float kHudFontSize = 24.0f;
inline constexpr float kAdsGap = 5.0f; // points between the pause and the gift buttons
inline constexpr float kAdsScale = 0.65f;
inline constexpr int kPressedOpacity = 200;

// z-orders.
inline constexpr int kBackgroundPictureZ = 0;
inline constexpr int kWorldZ = 1;
inline constexpr int kHudZ = 100;
inline constexpr int kScoreLabelZ = 101;
inline constexpr int kOverlayZ = 100;
inline constexpr int kActorZ = 10; // platforms and the runner
inline constexpr int kStickZ = 9;
inline constexpr int kParallaxZ = -1;

// The rope layer. Box2D lengths are points; only the dots' collision boxes use kDotPointsPerUnit.
inline constexpr float kRopeStep = 1.0f / 30.0f; // seconds of simulation per frame
inline constexpr int kRopeVelocityIterations = 10;
inline constexpr int kRopePositionIterations = 10;
inline constexpr float kLinkDensity = 5.0f;
inline constexpr unsigned short kLinkCategory = 0x0001;
inline constexpr unsigned short kLinkMask = 0xFFFD; // everything except category 2
inline constexpr float kLinkDamping = 0.5f;
inline constexpr float kLinkStartFall = -10.0f; // points per second, down, at creation
inline constexpr float kLinkLength = 1.0f;      // points of rope between two links, at most
inline constexpr float kRunnerHalfBox = 10.0f;  // points: the runner's link is a 20 x 20 box
inline constexpr float kDotPointsPerUnit = 32.0f;
inline constexpr float kDotScale = 0.2f;
inline constexpr int kDotBatchCapacity = 29;
inline constexpr int kDotZ = 1;
inline constexpr int kMarkedDotFromEnd = 10; // the marked dot is this many links before the end
inline constexpr float kDragSpeed = -100.0f; // points per second, sideways, until pinned
inline constexpr float kSpinSpeed = 7600.0f; // radians per second once pinned
inline constexpr int kRopeTouchPriority = -1;

} // namespace h1
