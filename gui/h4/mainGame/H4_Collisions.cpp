/*
 * Tests the figure against the actors in play and, on the same walks, retires those left far
 * below. firstHit() does the walking, given a touch test and a callback that returns an actor to
 * the spawner. findDeadlyHit() goes from cots to archers' bodies and hands a clinging figure on to
 * findWallHit(), while takeBall() is a separate test that also removes the ball. The lists belong
 * to the spawner and are changed in place.
 */
#include "gui/h4/mainGame/H4_Collisions.h"

#include "engine/scene/Sprite.h"
#include "gui/h4/mainGame/H4_ActorUtil.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "gui/h4/mainGame/H4_Constants.h"
#include "gui/h4/mainGame/H4_Emnemy.h"
#include "gui/h4/mainGame/H4_Squirrel.h"
#include "gui/h4/mainGame/H4_WaveSpawner.h"

// Without a box the answer is false, so a walk that tests the box then touches nothing but still
// retires what lies below the line.
bool H4_Collisions::hits(const std::optional<engine::Rect>& box, const engine::Rect& other) {
    return box && box->intersectsRect(other);
}

// A cot 120 wide at (300, 900) gives x from 285 to 405 and y from 900 to 915: the strip keeps the
// cot's width, so its shift to the left also moves its right end.
engine::Rect H4_Collisions::cotStrip(const engine::Vec2& topLeft, const engine::Size& size) {
    return {topLeft.x - h4::kCotStripInset, topLeft.y, size.width, h4::kCotStripHeight};
}

H4_Collisions::Hit H4_Collisions::findDeadlyHit(const Figure& figure) const {
    H4_WaveSpawner::InPlay& actors = waves.inPlay();
    const std::optional<engine::Rect>& box = figure.box;
    if (firstHit(
            actors.cots, figure.retireLine,
            [&box](engine::Sprite* cot) {
                return hits(box, cotStrip(cot->getPosition(), cot->getContentSize()));
            },
            [this](engine::Sprite* cot) { waves.giveBackCot(cot); }) != kNoHit) {
        return Hit::Cot;
    }
    // This loop only looks; archers are retired in the arrow walk of findWallHit(), which runs
    // while the figure clings.
    for (const auto& archer : actors.archers) {
        if (hits(box, archer->getEmnemyRect())) {
            return Hit::Archer;
        }
    }
    return figure.clinging ? findWallHit(figure) : Hit::Nothing;
}

H4_Collisions::Hit H4_Collisions::findWallHit(const Figure& figure) const {
    H4_WaveSpawner::InPlay& actors = waves.inPlay();
    const std::optional<engine::Rect>& box = figure.box;
    const engine::Rect& body = figure.body;
    // Arrows are tested against the body, which is always present, whereas birds and squirrels
    // need the box of the pose.
    if (firstHit(
            actors.archers, figure.retireLine,
            [&body](H4_Emnemy* archer) { return archer->getArrowRect().intersectsRect(body); },
            [this](H4_Emnemy* archer) { waves.giveBackArcher(archer); }) != kNoHit) {
        return Hit::Arrow;
    }
    if (firstHit(
            actors.birds, figure.retireLine, [&box](H4_Bird* bird) { return hits(box, bird->getBirdRect()); },
            [this](H4_Bird* bird) { waves.giveBackBird(bird); }) != kNoHit) {
        return Hit::Bird;
    }
    if (firstHit(
            actors.squirrels, figure.retireLine,
            [&box](H4_Squirrel* squirrel) { return hits(box, squirrel->getSquirrelRect()); },
            [this](H4_Squirrel* squirrel) { waves.giveBackSquirrel(squirrel); }) != kNoHit) {
        return Hit::Squirrel;
    }
    return Hit::Nothing;
}

bool H4_Collisions::takeBall(const Figure& figure) const {
    std::vector<engine::RefPtr<engine::Sprite>>& balls = waves.inPlay().balls;
    const std::optional<engine::Rect>& box = figure.box;
    // The index counts in the list as the walk leaves it: if ball 0 is retired and the next one
    // touches, the result is 0.
    const size_t hit = firstHit(
        balls, figure.retireLine,
        [&box](engine::Sprite* ball) {
            return hits(box, h4::centredBox(ball->getPosition(), ball->getContentSize()));
        },
        [this](engine::Sprite* ball) { waves.giveBackBall(ball); });
    if (hit == kNoHit) {
        return false;
    }
    // Given back before the erase, because afterwards the same index would name the next ball or
    // none.
    waves.giveBackBall(balls[hit].get());
    balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(hit));
    return true;
}
