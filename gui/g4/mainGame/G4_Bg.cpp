/*
 * Slides a row of grounds and four background layers under one parallax node, so that the place at
 * the current index comes to mid-screen. reset() has to lay the row before addGround() can extend
 * it or an advance can use it. An advance starts the effects of the two grounds involved, moves
 * the index and the scroll target, restarts the slide, then recycles the tiles and grounds that
 * have left the screen. Grounds circulate between the row and an idle queue instead of being built
 * anew for each place.
 */
#include "gui/g4/mainGame/G4_Bg.h"

#include <cassert>
#include <iterator>

#include "engine/action/Animate.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Hide.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/director/Director.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "gui/base/ReusedAction.h"
#include "gui/g4/mainGame/G4_Animations.h"
#include "gui/g4/mainGame/G4_Constants.h"
#include "gui/g4/mainGame/G4_GroundItem.h"

namespace {

constexpr const char* kGroundContainerName = "10";
constexpr const char* kFallPicture = "g4/n1.png";
constexpr const char* kDieFrameFormat = "g4/n%d.png";
constexpr const char* kDieAnimation = "die";

// The picture, depth and speed of one layer; z also becomes the tag of the layer's node. A ratio
// of 0.25 moves a layer 42.5 points while the grounds move 170.
struct LayerLook {
    const char* image;
    int z;
    float ratio; // of the parallax node's horizontal displacement; nothing moves vertically
};

// Back to front: the first layer moves fully with the grounds, the far ones slowly.
constexpr LayerLook kLayers[] = {
    {"g4/bg.png", 0, 1.0f}, {"g4/bg1.png", 1, 0.1f}, {"g4/bg2.png", 2, 0.25f}, {"g4/bg3.png", 3, 0.6f}};

float visibleWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

} // namespace

G4_Bg* G4_Bg::create() {
    auto* background = new G4_Bg();
    return engine::autoreleasedIf(background, background->init());
}

bool G4_Bg::init() {
    if (!Node::init()) {
        return false;
    }
    targetX = 0.0f;
    parallax = engine::ParallaxNode::create();
    parallax->setPosition(0.0f, 0.0f);
    addChild(parallax, g4::kParallaxZ);

    // Same order as kLayers: index i joins a layer's look to its tile vector, so a layer added to
    // one list needs its entry in the other.
    std::vector<engine::Sprite*>* tiles[] = {&layer0Tiles, &layer1Tiles, &layer2Tiles, &layer3Tiles};
    for (size_t i = 0; i < std::size(kLayers); ++i) {
        initBg(kLayers[i].image, kLayers[i].z, engine::Vec2(kLayers[i].ratio, 0.0f), *tiles[i]);
    }

    groundContainer = engine::Node::create();
    groundContainer->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // In front of the four background layers (z 0 to 3), whose scenery reaches down over the row.
    parallax->addChild(groundContainer, g4::kGroundContainerZ, engine::Vec2(1.0f, 0.0f), engine::Vec2::ZERO);
    groundContainer->setName(kGroundContainerName);

    // A child of this node and not of the parallax node, so the slide never carries it away from
    // mid-screen, where reset() puts the first place.
    fallSprite = engine::Sprite::create(kFallPicture);
    fallSprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    fallSprite->setVisible(false);
    addChild(fallSprite);
    fallSprite->setPosition(visibleWidth() / 2, g4::kFallSpriteY);

    // The animation has to be in the cache before the Animate below fetches it. The whole fall
    // takes 1.4 seconds: 0.3 of delay, then 11 frames of 0.1.
    g4::storeAnimation(kDieAnimation, kDieFrameFormat, g4::kDieFrames, g4::kDieFrameDelay, false);
    fall = engine::Sequence::create(
        engine::DelayTime::create(g4::kFallDelay), engine::Show::create(),
        engine::Animate::create(engine::AnimationCache::getInstance()->getAnimation(kDieAnimation)),
        engine::Hide::create());
    // advance() sets the destination before each run.
    scroll = engine::MoveTo::create(g4::kScrollTime, engine::Vec2::ZERO);

    // The row reaches from the screen's left edge to the last place known ahead: a ground in every
    // place at the most, and the rules' queue past the runner beside it.
    const auto mostGrounds =
        static_cast<size_t>(visibleWidth() / 2 / g4::kGroundStep) + 2 + g4::kQueueLength + 2;
    // For a width of 960 points the sum is 2 + 2 + 10 + 2 = 16 grounds.
    grounds.reserve(mostGrounds);
    groundContainer->reserveChildren(mostGrounds);
    for (size_t i = 0; i < mostGrounds; ++i) {
        idleGrounds.push_back(G4_GroundItem::create({st_G4_Ground::GROUND_1, 0}));
    }
    return true;
}

void G4_Bg::initBg(const std::string& image, int z, const engine::Vec2& ratio,
                   std::vector<engine::Sprite*>& tiles) {
    engine::Node* layer = engine::Node::create();
    parallax->addChild(layer, z, ratio, engine::Vec2::ZERO);
    layer->setTag(z);
    for (int i = 0; i < g4::kBgTiles; ++i) {
        engine::Sprite* tile = engine::Sprite::create(image);
        tile->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        // With the anchor at the bottom left, tile i starts exactly where tile i - 1 ends.
        tile->setPosition(static_cast<float>(i) * tile->getContentSize().width, 0.0f);
        layer->addChild(tile);
        tiles.push_back(tile);
    }
}

void G4_Bg::reset(const std::vector<st_G4_Ground>& records) {
    targetX = 0.0f;
    currentIndex = 0;
    // A scroll or a fall still playing belongs to the game before.
    parallax->stopAllActions();
    parallax->setPositionX(0.0f);
    fallSprite->stopAllActions();
    fallSprite->setVisible(false);

    // The items go to the idle queue before clear() drops the row's own references to them.
    for (const auto& ground : grounds) {
        if (ground) {
            idleGrounds.giveBack(ground.get());
        }
    }
    grounds.clear();
    const float firstX = visibleWidth() / 2;
    // Gaps count as places: ground, gap, ground puts the second ground at W/2 + 340.
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].type == st_G4_Ground::GAP) {
            grounds.emplace_back(nullptr);
        } else {
            grounds.emplace_back(placeGround(records[i], static_cast<float>(i) * g4::kGroundStep + firstX));
        }
    }

    // Recycling may have rotated the vectors, but the tiles of a layer share one picture, so
    // laying them out in their present order restores the starting view.
    for (std::vector<engine::Sprite*>* tiles : {&layer0Tiles, &layer1Tiles, &layer2Tiles, &layer3Tiles}) {
        for (size_t i = 0; i < tiles->size(); ++i) {
            engine::Sprite* tile = (*tiles)[i];
            tile->setPositionX(static_cast<float>(i) * tile->getContentSize().width);
        }
    }
}

// A gap is stored as null and has no position, so the ground after it is measured from the ground
// before it: with that one at x 500, the new one goes to 840.
void G4_Bg::addGround(const st_G4_Ground& ground) {
    if (ground.type == st_G4_Ground::GAP) {
        grounds.emplace_back(nullptr);
        return;
    }
    assert(!grounds.empty() && "addGround: reset the row before adding to it");
    float x = 0.0f;
    if (grounds.back()) {
        x = grounds.back()->getPositionX() + g4::kGroundStep;
    } else {
        // Two gaps never stand side by side: the entry before a gap is a ground.
        assert(grounds.size() >= 2 && grounds[grounds.size() - 2] && "addGround: a gap follows a gap");
        x = grounds[grounds.size() - 2]->getPositionX() + 2 * g4::kGroundStep;
    }
    grounds.emplace_back(placeGround(ground, x));
}

// An idle item still has the look of its last place, so setGround() is run on every item taken, a
// new one included.
G4_GroundItem* G4_Bg::placeGround(const st_G4_Ground& ground, float x) {
    G4_GroundItem* item = idleGrounds.takeOldest([&ground] { return G4_GroundItem::create(ground); });
    item->setGround(ground);
    groundContainer->addChild(item);
    item->setPosition(x, g4::kGroundY);
    return item;
}

void G4_Bg::move() {
    advance(1);
}

void G4_Bg::move2() {
    advance(2);
}

// Both grounds are looked up before eraseGround() can shift the indexes. A gap has no item, so
// landing on one or leaving one starts no ground effect.
void G4_Bg::advance(int places) {
    const size_t landing = static_cast<size_t>(currentIndex) + static_cast<size_t>(places);
    assert(landing < grounds.size() && "advance: the row must reach past the landing place");
    if (G4_GroundItem* ahead = grounds[landing].get()) {
        ahead->land();
    }
    if (G4_GroundItem* left = grounds[static_cast<size_t>(currentIndex)].get()) {
        left->jump();
    }
    currentIndex += places;
    // The target is kept apart from the node's real position, so cutting a slide short loses no
    // distance: two quick move() calls from 0 end at -340, wherever the first slide was stopped.
    targetX -= g4::kGroundStep * static_cast<float>(places);

    parallax->stopAllActions();
    scroll->setDestination(engine::Vec2(targetX, parallax->getPositionY()));
    parallax->runAction(scroll.get());
    // replaceBg() moves one tile at most per call, so a double advance gets two passes.
    for (int pass = 0; pass < places; ++pass) {
        replaceBg(layer0Tiles);
        replaceBg(layer1Tiles);
        replaceBg(layer2Tiles);
        replaceBg(layer3Tiles);
    }
    eraseGround();
}

void G4_Bg::replaceBg(std::vector<engine::Sprite*>& tiles) {
    engine::Sprite* first = tiles.front();
    const float width = first->getContentSize().width;
    const engine::Vec2 world = first->getParent()->convertToWorldSpace(first->getPosition());
    if (world.x >= -width) {
        return;
    }
    // The vector stays in left-to-right order, which keeps front() the next tile to leave. Its
    // size is back at 3 when the shift is computed: a tile at x 0 goes to 3 widths, right behind
    // the one at 2 widths.
    tiles.erase(tiles.begin());
    tiles.push_back(first);
    first->setPositionX(first->getPositionX() + static_cast<float>(tiles.size()) * width);
}

// The row runs left to right, so the search ends at the first ground still within reach. A gap is
// only dropped together with a ground after it.
void G4_Bg::eraseGround() {
    size_t i = 0;
    while (i < grounds.size()) {
        G4_GroundItem* ground = grounds[i].get();
        if (!ground) {
            ++i;
            continue;
        }
        // The position is the item's centre, so an item goes once its right edge is more than half
        // its width past the screen's left edge.
        const engine::Vec2 world = groundContainer->convertToWorldSpace(ground->getPosition());
        if (world.x >= -ground->getContentSize().width) {
            return;
        }
        // The gaps before a ground that left the screen have left it too.
        idleGrounds.giveBack(ground);
        grounds.erase(grounds.begin(), grounds.begin() + static_cast<std::ptrdiff_t>(i + 1));
        // The later entries move down by i + 1, and the index has to follow to keep naming the
        // same place: with a gap at 0 and a departed ground at 1, index 3 becomes 1.
        currentIndex -= static_cast<int>(i + 1);
        i = 0;
    }
}

void G4_Bg::die() {
    ReusedAction::runAfresh(fallSprite, fall.get());
}

const std::vector<engine::Sprite*>& G4_Bg::getTiles(int layer) const {
    switch (layer) {
    case 0:
        return layer0Tiles;
    case 1:
        return layer1Tiles;
    case 2:
        return layer2Tiles;
    default:
        assert(layer == 3 && "getTiles: layers are 0 to 3");
        return layer3Tiles;
    }
}
