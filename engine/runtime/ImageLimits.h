#pragma once

#include <cstddef>
#include <string>

namespace engine {

// What an image may be, wherever it comes from (an asset, a download): larger ones are refused
// before any of their pixels is allocated. A renderer may lower the side (TextureCache).
inline constexpr size_t kMaxImageFileBytes = 4 * 1024 * 1024;
inline constexpr int kMaxImageSide = 4096;             // pixels
inline constexpr long long kMaxImagePixels = 16000000; // width * height: 64 MB of RGBA

/// Empty when an image of width x height pixels is within maxSide and kMaxImagePixels, else why not.
std::string imageSizeRefusal(unsigned long width, unsigned long height, int maxSide = kMaxImageSide);

} // namespace engine
