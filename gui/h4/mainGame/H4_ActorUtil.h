#pragma once

#include "engine/base/Rect.h"

namespace engine {
class Node;
} // namespace engine

// Helpers shared by the game's actors.
namespace h4 {

/// The box of the given size centred on centre.
constexpr engine::Rect centredBox(const engine::Vec2& centre, const engine::Size& size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

/// Makes the node's position the centre of its (zero-sized) box, where its sprites are centred.
void centreOnPosition(engine::Node* node);

} // namespace h4
