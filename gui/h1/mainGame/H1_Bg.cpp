/*
 * Draws four layers of clouds and boats that scroll slower than the world holding them. init gives
 * each layer one sprite in its own container under a parallax node, visit hands that node the
 * world's scroll at each draw, and move recycles sprites that have left the screen. The lists and
 * the containers share the same sprites, so rewind and replaceBg only need to change a sprite's x
 * inside its container.
 */
#include "gui/h1/mainGame/H1_Bg.h"

#include "engine/director/Director.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "gui/h1/mainGame/H1_Constants.h"

namespace {

struct LayerLook {
    const char* picture;
    int z;
    float ratioX;
};

// Rows are in layer order and init picks each height by the same index, so swapping two rows also
// swaps their heights.
constexpr LayerLook kLooks[H1_Bg::kLayerCount] = {
    {"h1/may2.png", 1, 0.1f},
    {"h1/may1.png", 2, 0.25f},
    {"h1/thuyen2.png", 3, 0.25f},
    {"h1/thuyen1.png", 4, 0.6f},
};

constexpr float kFarCloudY = 330.0f;  // points
constexpr float kNearCloudY = 280.0f; // points
constexpr float kFarBoatDrop = 50.0f; // points below the middle of the screen's lowest third

} // namespace

H1_Bg* H1_Bg::create() {
    auto* background = new H1_Bg();
    return engine::autoreleasedIf(background, background->init());
}

bool H1_Bg::init() {
    if (!Node::init()) {
        return false;
    }
    const float screenHeight = engine::Director::getInstance()->getVisibleSize().height;
    parallax = engine::ParallaxNode::create();
    addChild(parallax, h1::kParallaxZ);
    for (size_t i = 0; i < kLayerCount; ++i) {
        engine::Sprite* sprite = engine::Sprite::create(kLooks[i].picture);
        const engine::Size size = sprite->getContentSize();
        // For the far boat on a 480-point screen with a picture 60 high: 160 - 30 - 50 = 80, which
        // puts its centre 50 points under the one-third line.
        const float y = i == 0   ? kFarCloudY
                        : i == 1 ? kNearCloudY
                        : i == 2 ? screenHeight / 3 - size.height / 2 - kFarBoatDrop
                                 : 0.0f;
        sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(size.width, y);
        engine::Node* container = engine::Node::create();
        container->addChild(sprite);
        parallax->addChild(container, kLooks[i].z, engine::Vec2(kLooks[i].ratioX, 0.0f), engine::Vec2::ZERO);
        layers[i].emplace_back(sprite);
    }
    return true;
}

void H1_Bg::move() {
    for (LayerList& list : layers) {
        replaceBg(list);
    }
}

void H1_Bg::rewind() {
    for (LayerList& list : layers) {
        for (const auto& sprite : list) {
            sprite->setPositionX(sprite->getContentSize().width);
        }
    }
}

void H1_Bg::replaceBg(LayerList& list) {
    if (list.empty()) {
        return;
    }
    // A counted copy, because the erase below would invalidate a reference into the list.
    engine::RefPtr<engine::Sprite> first = list.front();
    const float width = first->getContentSize().width;
    const float worldX = first->getParent()->convertToWorldSpace(first->getPosition()).x;
    if (worldX >= -width) {
        return;
    }
    list.erase(list.begin());
    list.push_back(first);
    const float screenWidth = engine::Director::getInstance()->getVisibleSize().width;
    // With a screen 480 wide, width 100 and worldX -120, the shift is 700 and the new world x 580:
    // one width beyond the right edge.
    first->setPositionX(first->getPositionX() + screenWidth + width - worldX);
}

void H1_Bg::visit(engine::DrawList& list, const engine::AffineTransform& parentTransform, bool parentDirty,
                  uint8_t parentOpacity, const engine::Color3B& parentColor) {
    // The engine's parallax node compensates its own position only, but this one sits inside the
    // scrolling world. Cancelling the world's scroll here and giving it to the parallax node makes
    // each layer move by its ratio of the scroll on screen.
    if (engine::Node* holder = getParent()) {
        // With the world scrolled to x = -300, this node sits at 300 and a layer of ratio 0.1
        // appears 30 points further left.
        const engine::Vec2 scroll = holder->convertToWorldSpace(engine::Vec2::ZERO);
        setPosition(-scroll.x, -scroll.y);
        parallax->setPosition(scroll);
    }
    Node::visit(list, parentTransform, parentDirty, parentOpacity, parentColor);
}
