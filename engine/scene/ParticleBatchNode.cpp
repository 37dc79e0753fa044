/*
 * Loads one texture by its image path, reserves room for the expected number of children and then
 * runs the plain node's initialisation, whose result becomes that of initWithFile.
 */
#include "engine/scene/ParticleBatchNode.h"

#include "engine/runtime/EngineContext.h"
#include "engine/runtime/TextureCache.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(const std::string& imagePath, size_t capacity) {
    auto* batch = new ParticleBatchNode();
    return autoreleasedIf(batch, batch->initWithFile(imagePath, capacity));
}

bool ParticleBatchNode::initWithFile(const std::string& imagePath, size_t capacity) {
    texture = EngineContext::get().getTextureCache()->addImage(imagePath);
    reserveChildren(capacity);
    return Node::init();
}

} // namespace engine
