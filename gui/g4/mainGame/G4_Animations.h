#pragma once

namespace g4 {

/// Stores under name, in the engine's shared animation store, the frames made from frameFormat
/// (a printf format taking the frame number) for 1 to frames, delay seconds each.
void storeAnimation(const char* name, const char* frameFormat, int frames, float delay,
                    bool restoreFirstFrame);

} // namespace g4
