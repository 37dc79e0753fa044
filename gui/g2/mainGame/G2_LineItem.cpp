/*
 * Shows one line of the column with nodes made once in init. setLine picks for each place the safe
 * piece or the trap that matches the line and lists it in items, which the two clock methods then
 * work on. The two arrays hold their own references, so a node taken off the line lives on for a
 * later one.
 */
#include "gui/g2/mainGame/G2_LineItem.h"

#include <cassert>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "gui/g2/mainGame/G2_Constants.h"
#include "gui/g2/mainGame/G2_GroundItem.h"
#include "gui/g2/mainGame/G2_TrapItem.h"

G2_LineItem* G2_LineItem::create() {
    auto* item = new G2_LineItem();
    return engine::autoreleasedIf(item, item->init());
}

bool G2_LineItem::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(engine::Size(engine::Director::getInstance()->getVisibleSize().width, 0.0f));
    items.reserve(g2::kFourPieces);
    for (size_t i = 0; i < safePieces.size(); ++i) {
        safePieces[i] = G2_GroundItem::create();
        traps[i] = G2_TrapItem::create();
    }
    return true;
}

void G2_LineItem::setLine(const st_G2_Line& line) {
    assert(line.grounds.size() <= safePieces.size() && "a line longer than the longest line");
    for (const auto& piece : items) {
        piece->removeFromParent();
    }
    items.clear();
    for (size_t i = 0; i < line.grounds.size(); ++i) {
        const st_G2_Ground& ground = line.grounds[i];
        engine::Node* piece = nullptr;
        if (ground.kind == st_G2_Ground::TRAP) {
            piece = traps[i].get();
        } else {
            // Set at each showing, because the node keeps the clock state an earlier line left it
            // in.
            safePieces[i]->setItem(ground.item);
            piece = safePieces[i].get();
        }
        piece->setPosition(getPosXGroundAtLine(static_cast<int>(i), line.type), g2::kPieceY);
        items.emplace_back(piece);
        addChild(piece);
    }
}

// Centres lie 190 + 90 = 280 points apart. On a visible width of 1280 a four-piece line starts at
// 640 - 515 = 125 and has its centres at 220, 500, 780 and 1060; a three-piece line has them at
// 360, 640 and 920, halfway between.
float G2_LineItem::getPosXGroundAtLine(int index, st_G2_Line::LineType type) {
    const float middle = engine::Director::getInstance()->getVisibleSize().width / 2;
    const float left = middle - (type == st_G2_Line::EVENT ? g2::kFourLineLeft : g2::kThreeLineLeft);
    return left + g2::kPieceWidth / 2 + static_cast<float>(index) * (g2::kPieceWidth + g2::kPieceGap);
}

void G2_LineItem::collectItem(int index) {
    assert(index >= 0 && static_cast<size_t>(index) < items.size() && "collectItem beside the line");
    // The cast gives null for a trap, which has no clock.
    if (auto* safe = dynamic_cast<G2_GroundItem*>(items[static_cast<size_t>(index)].get())) {
        safe->collectItem();
    }
}

void G2_LineItem::removeItem() {
    for (const auto& piece : items) {
        if (auto* safe = dynamic_cast<G2_GroundItem*>(piece.get())) {
            safe->collectItem();
        }
    }
}
