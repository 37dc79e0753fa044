#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class Event;
class Sprite;
class SpriteFrame;
class Touch;
} // namespace engine

/// One ground tile of game G1's board. A tap on it (a touch that begins inside its touch area, the
/// picture and the air above it) asks the rules to jump there; it shows the item lying on it.
class G1_GroundItem : public engine::Layer {
public:
    /// A new, autoreleased tile of the cell (column, row).
    static G1_GroundItem* create(int column, int row);
    bool init(int column, int row);

    /// The tile's cell index.
    int getId() const;
    /// Puts a new item picture on the tile, transparent until showItem: the clock for a kind other
    /// than 0, else one of the five ordinary pictures (one draw).
    void setItem(int kind);
    /// Plays the collect animation on the item picture: it rises and fades out.
    void eatItem();
    bool hasItem() const { return itemPresent; }
    /// Fades the item picture in, when the tile has an item.
    void showItem();
    /// Hides the item picture; the tile keeps its has-item mark.
    void clear();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    int getColumn() const { return column; }
    int getRow() const { return row; }
    /// The current item picture (a hidden placeholder before the first item); a child of the tile.
    engine::Sprite* getItemSprite() const { return itemSprite; }

    const char* getTypeName() const override { return "G1_GroundItem"; }

private:
    using engine::Layer::init;

    G1_GroundItem() = default;

    int column = 0;
    int row = 0;
    engine::Sprite* itemSprite = nullptr; // child of the tile (or of its picture, for the placeholder)
    bool itemPresent = false;
    // One item picture serves every item: its pictures and animations are made once, so that a new
    // set of items or a collect allocates nothing.
    engine::RefPtr<engine::Sprite> item;
    engine::RefPtr<engine::SpriteFrame> clockFrame;
    std::vector<engine::RefPtr<engine::SpriteFrame>> ordinaryFrames;
    engine::RefPtr<engine::Action> fadeIn;
    engine::RefPtr<engine::Action> rise;
    engine::RefPtr<engine::Action> fadeAway;
};
