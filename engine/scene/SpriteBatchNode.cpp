/*
 * Builds a node that gets its texture from the texture cache and reserves room for capacity
 * children, before the base node's init decides whether creation succeeded.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/runtime/EngineContext.h"
#include "engine/runtime/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imagePath, size_t capacity) {
    auto* batch = new SpriteBatchNode();
    return autoreleasedIf(batch, batch->initWithFile(imagePath, capacity));
}

bool SpriteBatchNode::initWithFile(const std::string& imagePath, size_t capacity) {
    texture = EngineContext::get().getTextureCache()->addImage(imagePath);
    reserveChildren(capacity);
    return Node::init();
}

} // namespace engine
