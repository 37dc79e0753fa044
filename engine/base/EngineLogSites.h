#pragma once

namespace engine {

// Log sites of the engine core (the "%d" of "tag-site: text"); one number per kind of bad asset.
inline constexpr int kLogImageMissing = 9001;
inline constexpr int kLogImageBroken = 9002;
inline constexpr int kLogSpriteFrameUnknown = 9003;
inline constexpr int kLogSpriteSheet = 9004;
inline constexpr int kLogFont = 9005;
inline constexpr int kLogParticles = 9006;

} // namespace engine
