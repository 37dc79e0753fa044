#pragma once

#include <cstdint>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Texture.h"

/// A width x height image of one colour, for renderer tests.
engine::RefPtr<engine::Texture> solidTexture(const std::string& name, int width, int height,
                                             engine::Color4B color);

/// A 16 x 16 image: the top half opaque red, the bottom half green of alpha bottomAlpha.
engine::RefPtr<engine::Texture> twoRowTexture(uint8_t bottomAlpha = 255);

/// A move by (x, y) points.
inline engine::AffineTransform translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}
