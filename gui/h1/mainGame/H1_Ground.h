#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

/// A platform over the sea: columns of tiles hanging from its top edge. The node's position is the
/// platform's top-right corner; the tiles extend to the left of and below it.
class H1_Ground : public engine::Node {
public:
    /// A new, autoreleased platform of n columns (n >= 1).
    static H1_Ground* create(int n);

    /// Builds n columns of tiles from right to left and measures the platform's width.
    bool initWithNumberBit(int n);

    /// The box 100 points deep under the platform's top edge, in the parent's space.
    engine::Rect getGroundRect() const;
    /// Points.
    float getGroundWidth() const { return groundWidth; }
    int getNumberBit() const { return numberBit; }

    const char* getTypeName() const override { return "H1_Ground"; }

protected:
    H1_Ground() = default;

private:
    int numberBit = 0;
    float groundWidth = 0.0f;
};
