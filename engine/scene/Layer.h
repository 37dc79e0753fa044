#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A full-screen container: content size = the visible size, anchor in the middle (the pivot of
/// scale and rotation), position at its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }

protected:
    Layer() = default;
};

} // namespace engine
