#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of a tree the Director runs. Its content size is the visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getTypeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

} // namespace engine
