#pragma once

#include <string>
#include <vector>

/// The asset path of every sound effect the games play (the "sound" assets of
/// resources/assets.manifest, in its order), which the phone's audio player loads at launch. Made by
/// the build from the manifest.
const std::vector<std::string>& soundEffects();
