#pragma once

#include "engine/base/RefPtr.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/Texture.h"

/// A side x side image of a disc on transparent corners, as sprite art has, its colour set by index.
engine::RefPtr<engine::Texture> discTexture(int index, int side);

/// What a frame shows: the distinct textures of its quads (solid colour counting as one) and its labels.
int texturesAndLabels(const engine::DrawList& list);
