#include "engine/scene/SpriteBatchNode.h"

#include "engine/director/Director.h"
#include "engine/runtime/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imagePath, size_t capacity) {
    auto* batch = new SpriteBatchNode();
    return autoreleasedIf(batch, batch->initWithFile(imagePath, capacity));
}

bool SpriteBatchNode::initWithFile(const std::string& imagePath, size_t capacity) {
    texture = Director::getInstance()->getTextureCache()->addImage(imagePath);
    reserveChildren(capacity);
    return Node::init();
}

} // namespace engine
