#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "gui/base/RefQueue.h"
#include "gui/g4/mainGame/G4_GroundItem.h"
#include "gui/g4/mainGame/st_G4_Ground.h"

namespace engine {
class Action;
class MoveTo;
class ParallaxNode;
class Sprite;
} // namespace engine

/// The scrolling world of game G4: four background layers at their own parallax rates and the row
/// of grounds, all sliding left 170 points per place the runner advances, and the fall animation.
///
/// The grounds vector runs parallel to the rules' queue: the entry at the current index is the place
/// under the runner, the ones after it the places ahead; a gap is a null entry. Grounds that have
/// scrolled off the left edge leave the vector and the world, with the gaps before them.
class G4_Bg : public engine::Node {
public:
    static G4_Bg* create();
    bool init() override;

    /// Adds a background layer of three tiles side by side to the parallax node, following ratio of
    /// its displacement, and appends the tiles to tiles left to right.
    void initBg(const std::string& image, int z, const engine::Vec2& ratio,
                std::vector<engine::Sprite*>& tiles);
    /// A new row from the rules' 10 records, the world back at its start.
    void reset(const std::vector<st_G4_Ground>& grounds);
    /// Appends the next place of the row, 170 points right of the place before it.
    void addGround(const st_G4_Ground& ground);
    /// Slides the world one place on.
    void move();
    /// Slides the world two places on.
    void move2();
    /// Moves the first tile of a layer behind the last once it lies wholly left of the screen.
    void replaceBg(std::vector<engine::Sprite*>& tiles);
    /// Drops the grounds (and the gaps before them) that lie wholly left of the screen.
    void eraseGround();
    /// The fall animation, where the runner stood.
    void die();

    /// The row, one entry a place (null for a gap), and the index of the place under the runner.
    const std::vector<engine::RefPtr<G4_GroundItem>>& getGrounds() const { return grounds; }
    int getCurrentIndex() const { return currentIndex; }
    float getTargetX() const { return targetX; }
    engine::ParallaxNode* getParallax() const { return parallax; }
    engine::Node* getGroundContainer() const { return groundContainer; }
    engine::Sprite* getFallSprite() const { return fallSprite; }
    /// The tiles of background layer 0 to 3, left to right.
    const std::vector<engine::Sprite*>& getTiles(int layer) const;

    const char* getTypeName() const override { return "G4_Bg"; }

private:
    G4_Bg() = default;

    /// move() and move2(): advances places on.
    void advance(int places);
    /// A ground node, idle or new, in the container at x, on the row's height.
    G4_GroundItem* placeGround(const st_G4_Ground& ground, float x);

    engine::ParallaxNode* parallax = nullptr; // child
    engine::Node* groundContainer = nullptr;  // child of parallax
    engine::Sprite* fallSprite = nullptr;     // child
    std::vector<engine::RefPtr<G4_GroundItem>> grounds;
    RefQueue<G4_GroundItem> idleGrounds;
    engine::RefPtr<engine::MoveTo> scroll;
    engine::RefPtr<engine::Action> fall; // the fall sprite's
    // Tiles are children of their layer nodes, which the parallax node holds.
    std::vector<engine::Sprite*> layer0Tiles;
    std::vector<engine::Sprite*> layer1Tiles;
    std::vector<engine::Sprite*> layer2Tiles;
    std::vector<engine::Sprite*> layer3Tiles;
    float targetX = 0.0f;
    int currentIndex = 0;
};
