#pragma once

#include <string_view>

// The look shared by game G1's plain screens.
inline constexpr std::string_view kG1ButtonImage = "g1/menuBg.png";
inline constexpr float kG1TextSize = 40.0f;
inline constexpr float kG1ButtonGap = 10.0f; // points between neighbouring buttons
