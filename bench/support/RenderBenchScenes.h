#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Scene.h"

/// A side x side image of a disc on transparent corners, as sprite art has, its colour set by index.
engine::RefPtr<engine::Texture> discTexture(int index, int side);

/// What a frame shows: the distinct textures of its quads (solid colour counting as one) and its labels.
int texturesAndLabels(const engine::DrawList& list);

/// The stress scene of the rendering benchmarks: sprites of 10 disc textures of side pixels (each
/// texture's sprites together, as under a batch node; every fifth turned, all scaled 0.5 to 1.5,
/// every seventh tinted and faded) placed by lrand48 over area, and 5 labels above them. The caller
/// seeds lrand48.
struct SyntheticScene {
    std::vector<engine::RefPtr<engine::Texture>> textures;
    engine::RefPtr<engine::Scene> scene;
};
SyntheticScene syntheticScene(int sprites, int textureSide, const engine::Size& area);
