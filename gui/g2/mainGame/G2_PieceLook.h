#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "gui/g2/mainGame/G2_Constants.h"

namespace g2 {

/// Makes piece a node of the piece's size, positioned by its middle, with picture centred in it;
/// the picture is returned.
inline engine::Sprite* dressPiece(engine::Node* piece, const char* picture) {
    piece->setContentSize(engine::Size(kPieceWidth, kPieceHeight));
    piece->setIgnoreAnchorPointForPosition(false);
    piece->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(kPieceWidth / 2, kPieceHeight / 2);
    piece->addChild(sprite);
    return sprite;
}

} // namespace g2
