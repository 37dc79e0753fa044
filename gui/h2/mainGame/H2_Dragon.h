#pragma once

#include "gui/dragon/Dragon.h"

/// A dragon of game H2, standing still or running twice through its run frames.
class H2_Dragon : public Dragon {
public:
    /// colour is a code from 1 to 4.
    static H2_Dragon* create(int color);
    /// Keeps the colour, shows the still image and stores the animation "run" + letter.
    bool initWithColor(int color);

    const char* getTypeName() const override { return "H2_Dragon"; }

private:
    H2_Dragon() = default;
};
