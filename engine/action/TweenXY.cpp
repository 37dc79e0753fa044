/*
 * Records the start pair once per start, then writes interpolated pairs on each update.
 */
#include "engine/action/TweenXY.h"

#include "engine/action/Tween.h"

namespace engine {

void TweenXY::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startX = readX(*node);
    startY = readY(*node);
    // Must follow both reads, because an override may derive the end pair from startX and startY.
    aim();
}

void TweenXY::update(float t) {
    write(*target, tween(startX, endX, t), tween(startY, endY, t));
}

} // namespace engine
