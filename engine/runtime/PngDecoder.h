#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/ImageLimits.h"

namespace engine {

/// A PNG held in memory to straight RGBA rows from the top. Its size is read from the header and
/// checked against maxSide and kMaxImagePixels before the pixels are allocated, so a small file
/// cannot ask for a huge buffer. False, with the reason and nothing in pixels, when the bytes are
/// not a PNG, are broken or are too large.
[[nodiscard]] bool decodePng(const void* bytes, size_t size, int maxSide, int& width, int& height,
                             std::vector<uint8_t>& pixels, std::string& error);

} // namespace engine
