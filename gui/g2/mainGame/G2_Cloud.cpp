/*
 * Flies a cloud picture along one of ten prebuilt crossings, each ending in a call to the callback
 * given at creation. A crossing's duration is fixed when it is made while its destination can
 * change, so there is one for each length and fly only sets the target.
 */
#include "gui/g2/mainGame/G2_Cloud.h"

#include <cassert>
#include <utility>

#include "engine/action/CallFunc.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Ref.h"
#include "gui/base/ReusedAction.h"

G2_Cloud* G2_Cloud::create(std::function<void(G2_Cloud*)> landed) {
    auto* cloud = new G2_Cloud();
    return engine::autoreleasedIf(cloud, cloud->init(std::move(landed)));
}

bool G2_Cloud::init(std::function<void(G2_Cloud*)> onLanded) {
    if (!Sprite::initWithFile("g2/cloud.png")) {
        return false;
    }
    setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    landed = std::move(onLanded);
    // The index is the extra time: entry 3 lasts 3 + 27 = 30 s.
    for (size_t extra = 0; extra < moves.size(); ++extra) {
        moves[extra] =
            engine::MoveTo::create(static_cast<float>(extra) + g2::kCloudDriftMin, engine::Vec2::ZERO);
        crossings[extra] =
            engine::Sequence::create(moves[extra].get(), engine::CallFunc::create([this] { landed(this); }));
    }
    return true;
}

void G2_Cloud::fly(int extraSeconds, const engine::Vec2& destination) {
    assert(extraSeconds >= 0 && extraSeconds < g2::kCloudDriftSpread &&
           "a drift the cloud has no crossing for");
    const auto extra = static_cast<size_t>(extraSeconds);
    // The crossing holds this same move, so it has to be aimed before the run begins.
    moves[extra]->setDestination(destination);
    ReusedAction::runAfresh(this, crossings[extra].get());
}
