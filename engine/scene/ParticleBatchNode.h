#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node whose particle-system children share one texture, so a renderer draws them in one batch.
class ParticleBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 500;

    /// capacity is the expected number of children (a reservation, not a limit).

    static ParticleBatchNode* create(const std::string& imagePath, size_t capacity = kDefaultCapacity);
    bool initWithFile(const std::string& imagePath, size_t capacity);

    Texture* getTexture() const { return texture.get(); }
    const char* getTypeName() const override { return "ParticleBatchNode"; }

protected:
    ParticleBatchNode() = default;

private:
    RefPtr<Texture> texture;
};

} // namespace engine
