/*
 * Turns a number into a wave of actors, places the wave in the scrolling layer and later hands its
 * actors back to the shared pools. Actors in play are held by reference in the lists of `actors`,
 * while idle patrol actions wait in one list per kind to be used again. setShaft has to run before
 * spawn, because the placing code reads `world` and `wallWidth`. fillPools sizes the pools and
 * lists for the longest stay in play, and mostInWorld reads its result.
 */
#include "gui/h4/mainGame/H4_WaveSpawner.h"

#include <cstdlib>

#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "gui/h4/mainGame/H4_CharManager.h"
#include "gui/h4/mainGame/H4_Constants.h"
#include "gui/h4/mainGame/H4_Emnemy.h"
#include "gui/h4/mainGame/H4_Squirrel.h"

namespace {

// The kinds take consecutive tags from here. Another action on a bird or squirrel must not use one
// of them, or reclaimPatrol would take it for a patrol.
constexpr int kPatrolTagBase = 4010; // one tag for each kind of patrol
// The most actors of one kind in play at once: a wave every kWaveDistance from a screen above the
// figure to kRetireDepth below it, plus the waves of a bubble, during which nothing leaves play, at
// the scrolling reached after kSpeedUpDistance with a leap.
constexpr float kLongestStay =
    engine::Director::kDesignHeight + h4::kRetireDepth +
    h4::kBubbleTime * (2 * h4::kBaseSpeed + h4::kLeapBoost + h4::kBubbleBoost); // points
// The cast drops the fraction. A stay of 2000 points with waves 400 apart would give 5 + 2 = 7,
// where waves at 0, 400 and so on up to 2000 make 6, so one place is spare.
constexpr size_t kMostActorsOfAKind = static_cast<size_t>(kLongestStay / h4::kWaveDistance) + 2;
// Birds, squirrels, archers, balls and cots; the parts of branches are counted apart in
// mostInWorld.
constexpr size_t kActorKinds = 5;

float screenWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

/// At once, the horizontal scale scaleX (and a vertical scale of 1).
engine::FiniteTimeAction* face(float scaleX) {
    return engine::ScaleTo::create(0.0f, scaleX, 1.0f);
}

/// For ever: face one way and cross by span, then face the other way and come back.
engine::Action* makeCrossing(float span, float crossTime, float outwardScale) {
    // A negative span starts the crossing to the left. The two moves cancel out, so the actor is
    // back at its starting x after each round and does not drift.
    return engine::RepeatForever::create(engine::Sequence::create(
        {face(outwardScale), engine::MoveBy::create(crossTime, engine::Vec2(span, 0.0f)), face(-outwardScale),
         engine::MoveBy::create(crossTime, engine::Vec2(-span, 0.0f))}));
}

} // namespace

H4_WaveSpawner::H4_WaveSpawner() = default;

H4_WaveSpawner::~H4_WaveSpawner() = default;

// The limits are tested in rising order and each test relies on the earlier ones having failed, so
// the kLast constants must not decrease. Anything above kLastArcherWave is a cot.
H4_WaveSpawner::Wave H4_WaveSpawner::waveFor(int r) {
    if (r <= h4::kLastBallWave) {
        return Wave::Ball;
    }
    if (r <= h4::kLastEmptyWave) {
        return Wave::Nothing;
    }
    if (r <= h4::kLastBirdWave) {
        return Wave::Bird;
    }
    if (r <= h4::kLastSquirrelWave) {
        return Wave::Squirrel;
    }
    if (r <= h4::kLastArcherWave) {
        return Wave::Archer;
    }
    return Wave::Cot;
}

int H4_WaveSpawner::drawWave() {
    // lrand48 is never negative, so the remainder runs from 0 to kWaveDraw - 1 and the result from
    // 1 to kWaveDraw.
    return static_cast<int>(lrand48() % h4::kWaveDraw) + 1;
}

void H4_WaveSpawner::fillPools() {
    H4_CharManager* pools = H4_CharManager::getInstance();
    // One end is borrowed just to measure its width, which decides how many pieces a branch needs;
    // mostPieces must be known before the pools are filled.
    engine::Sprite* end = pools->getBranchEnd();
    mostPieces = kMostActorsOfAKind * static_cast<size_t>(piecesPerBranch(end->getContentSize().width));
    pools->returnBranchEnd(end);
    pools->fill(kMostActorsOfAKind, mostPieces);
    actors.birds.reserve(kMostActorsOfAKind);
    actors.squirrels.reserve(kMostActorsOfAKind);
    actors.archers.reserve(kMostActorsOfAKind);
    actors.balls.reserve(kMostActorsOfAKind);
    actors.cots.reserve(kMostActorsOfAKind);
    // A branch has two ends, left and right.
    actors.branchEnds.reserve(kMostActorsOfAKind * 2);
    actors.branchPieces.reserve(mostPieces);
}

size_t H4_WaveSpawner::mostInWorld() const {
    // Uses the capacity reserved for the ends, not their current number, so it is meaningful only
    // after fillPools.
    return kActorKinds * kMostActorsOfAKind + actors.branchEnds.capacity() + mostPieces;
}

void H4_WaveSpawner::setShaft(engine::Layer* shaft, float wall) {
    // Both fields are set before the patrols are made, since makePatrol works out its span from
    // wallWidth. A repeated call only tops the lists up: patrols already idle keep the span they
    // were made with.
    world = shaft;
    wallWidth = wall;
    for (size_t kind = 0; kind < kPatrolKinds; ++kind) {
        idlePatrols[kind].reserve(kMostActorsOfAKind);
        while (idlePatrols[kind].size() < kMostActorsOfAKind) {
            idlePatrols[kind].emplace_back(makePatrol(static_cast<Patrol>(kind)));
        }
    }
}

void H4_WaveSpawner::spawn(int r, float y) {
    switch (waveFor(r)) {
    case Wave::Ball:
        spawnBall(y);
        break;
    case Wave::Nothing:
        break;
    case Wave::Bird:
        spawnBird(y);
        break;
    case Wave::Squirrel:
        spawnSquirrel(y);
        break;
    case Wave::Archer:
        spawnArcher(y);
        break;
    case Wave::Cot:
        spawnCot(y);
        break;
    }
}

void H4_WaveSpawner::spawnBall(float y) {
    // The remainder below needs a span above zero. With a span of 400 the draw is 0 to 399,
    // counted from kLaneInset inside the left wall.
    const long span = static_cast<long>(screenWidth() - 2 * wallWidth - h4::kBallLaneMargin);
    const float x = static_cast<float>(lrand48() % span + static_cast<long>(wallWidth + h4::kLaneInset));
    engine::Sprite* ball = H4_CharManager::getInstance()->getBall();
    world->addChild(ball);
    ball->setPosition(x, y);
    actors.balls.emplace_back(ball);
}

void H4_WaveSpawner::spawnBird(float y) {
    H4_Bird* bird = H4_CharManager::getInstance()->getBird();
    placeOnALane(bird, y, Patrol::BirdFromLeft, Patrol::BirdFromRight);
    actors.birds.emplace_back(bird);
}

void H4_WaveSpawner::spawnSquirrel(float y) {
    H4_Squirrel* squirrel = H4_CharManager::getInstance()->getSquirrel();
    placeOnALane(squirrel, y, Patrol::SquirrelFromLeft, Patrol::SquirrelFromRight);
    actors.squirrels.emplace_back(squirrel);
    // The squirrel's position is its centre, so half its height leads down to its feet: at y 1000
    // and 60 high they are at 970, and the branch lies kBranchDrop below that. The squirrel must
    // be placed first.
    addBranch(squirrel->getPositionY() - squirrel->getContentSize().height / 2 - h4::kBranchDrop);
}

void H4_WaveSpawner::spawnArcher(float y) {
    H4_Emnemy* archer = H4_CharManager::getInstance()->getEmnemy();
    world->addChild(archer);
    actors.archers.emplace_back(archer);
    // Archers stand only at the right wall, moved by kArcherWallOverlap from its inner edge.
    archer->setPosition(screenWidth() - wallWidth + h4::kArcherWallOverlap, y);
    archer->fireArrow();
}

void H4_WaveSpawner::spawnCot(float y) {
    engine::Sprite* cot = H4_CharManager::getInstance()->getCot();
    world->addChild(cot);
    cot->setPosition(0.0f, y);
    actors.cots.emplace_back(cot);
}

void H4_WaveSpawner::addBranch(float y) {
    H4_CharManager* pools = H4_CharManager::getInstance();

    engine::Sprite* leftEnd = pools->getBranchEnd();
    // A pooled end may last have served as a mirrored right end, so the scale is set each time.
    leftEnd->setScaleX(1.0f);
    leftEnd->setPosition(0.0f, y);
    world->addChild(leftEnd);
    actors.branchEnds.emplace_back(leftEnd);

    const float endWidth = leftEnd->getContentSize().width;
    const int pieces = piecesPerBranch(endWidth);
    for (int i = 0; i < pieces; ++i) {
        engine::Sprite* piece = pools->getBranchPiece();
        // Pieces follow the left end side by side, each one piece width further on.
        piece->setPosition(endWidth + static_cast<float>(i) * piece->getContentSize().width, y);
        world->addChild(piece);
        actors.branchPieces.emplace_back(piece);
    }

    engine::Sprite* rightEnd = pools->getBranchEnd();
    rightEnd->setScaleX(-1.0f);
    rightEnd->setPosition(screenWidth(), y);
    world->addChild(rightEnd);
    actors.branchEnds.emplace_back(rightEnd);
}

// The + 1 covers the remainder of the division. For a screen 640 wide, ends of 100 and a step of
// 50, 440 / 50 + 1 = 9.8 gives 9 pieces. fillPools uses the same count to size the pool.
int H4_WaveSpawner::piecesPerBranch(float endWidth) {
    // Ends wider than half the screen (a wide picture) leave no room for pieces, never a count
    // below zero; the screen's width is bounded, so the count is too.
    const float pieces = (screenWidth() - 2 * endWidth) / h4::kBranchPieceStep + 1;
    return pieces > 0 ? static_cast<int>(pieces) : 0;
}

void H4_WaveSpawner::retireBranches(float line) {
    H4_CharManager* pools = H4_CharManager::getInstance();
    // Branches arrive in rising order, so the ones to retire lead each list.
    auto retire = [line](auto& list, auto giveBack) {
        size_t count = 0;
        // Stops at the first part on or above the line. The list's reference keeps a part alive
        // while it is given back; the erase afterwards drops the whole run at once and keeps the
        // list's capacity.
        while (count < list.size() && list[count]->getPositionY() < line) {
            giveBack(list[count].get());
            ++count;
        }
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
    };
    retire(actors.branchEnds, [pools](engine::Sprite* end) { pools->returnBranchEnd(end); });
    retire(actors.branchPieces, [pools](engine::Sprite* piece) { pools->returnBranchPiece(piece); });
}

// Tosses a coin for the side. The patrol must match it, because its moves are relative: one made
// for the other side would carry the actor out through the wall.
void H4_WaveSpawner::placeOnALane(engine::Node* actor, float y, Patrol fromLeft, Patrol fromRight) {
    world->addChild(actor);
    if (lrand48() % 2 == 0) {
        actor->setPosition(wallWidth + h4::kLaneInset, y);
        runPatrol(actor, fromLeft);
    } else {
        actor->setPosition(screenWidth() - wallWidth - h4::kLaneInset, y);
        runPatrol(actor, fromRight);
    }
}

void H4_WaveSpawner::runPatrol(engine::Node* actor, Patrol kind) {
    const auto index = static_cast<size_t>(kind);
    std::vector<engine::RefPtr<engine::Action>>& idle = idlePatrols[index];
    engine::RefPtr<engine::Action> patrol;
    if (idle.empty()) {
        patrol = makePatrol(kind);
    } else {
        // The local reference keeps the patrol alive once pop_back has dropped the list's own.
        patrol = idle.back();
        idle.pop_back();
    }
    actor->runAction(patrol);
}

engine::Action* H4_WaveSpawner::makePatrol(Patrol kind) const {
    // The distance between the two lanes of placeOnALane. With a screen of 640, walls of 80 and an
    // inset of 40, the lanes are at 120 and 520 and the span is 400.
    const float span = screenWidth() - 2 * (wallWidth + h4::kLaneInset);
    engine::Action* patrol = nullptr;
    // A bird is shown unmirrored while it flies left, a squirrel while it runs right.
    switch (kind) {
    case Patrol::BirdFromLeft:
        patrol = makeCrossing(span, h4::kBirdCrossTime, -1.0f);
        break;
    case Patrol::BirdFromRight:
        patrol = makeCrossing(-span, h4::kBirdCrossTime, 1.0f);
        break;
    case Patrol::SquirrelFromLeft:
        patrol = makeCrossing(span, h4::kSquirrelCrossTime, 1.0f);
        break;
    case Patrol::SquirrelFromRight:
        patrol = makeCrossing(-span, h4::kSquirrelCrossTime, -1.0f);
        break;
    }
    // Each Patrol value needs a case above, or patrol would still be null here. The tag lets
    // reclaimPatrol find the action and its kind again.
    patrol->setTag(kPatrolTagBase + static_cast<int>(kind));
    return patrol;
}

// Puts the actor's patrol back on the idle list of its kind, whose reference keeps it for the next
// runPatrol. An actor carries one patrol at most, so the search ends at the first match; without
// one nothing happens.
void H4_WaveSpawner::reclaimPatrol(engine::Node* actor) {
    for (size_t index = 0; index < kPatrolKinds; ++index) {
        if (engine::Action* patrol = actor->getActionByTag(kPatrolTagBase + static_cast<int>(index))) {
            idlePatrols[index].emplace_back(patrol);
            return;
        }
    }
}

void H4_WaveSpawner::giveBackBird(H4_Bird* bird) {
    // Comes before the return to the pool, while the patrol can still be looked up on the actor.
    // The giveBack methods leave the lists of `actors` alone, so the caller has to remove the
    // entry.
    reclaimPatrol(bird);
    H4_CharManager::getInstance()->returnBird(bird);
}

void H4_WaveSpawner::giveBackSquirrel(H4_Squirrel* squirrel) {
    reclaimPatrol(squirrel);
    H4_CharManager::getInstance()->returnSquirrel(squirrel);
}

void H4_WaveSpawner::giveBackArcher(H4_Emnemy* archer) {
    H4_CharManager::getInstance()->returnEmnemy(archer);
}

void H4_WaveSpawner::giveBackBall(engine::Sprite* ball) {
    H4_CharManager::getInstance()->returnBall(ball);
}

void H4_WaveSpawner::giveBackCot(engine::Sprite* cot) {
    H4_CharManager::getInstance()->returnCot(cot);
}

void H4_WaveSpawner::returnAll() {
    H4_CharManager* pools = H4_CharManager::getInstance();
    for (const auto& archer : actors.archers) {
        giveBackArcher(archer.get());
    }
    for (const auto& bird : actors.birds) {
        giveBackBird(bird.get());
    }
    for (const auto& squirrel : actors.squirrels) {
        giveBackSquirrel(squirrel.get());
    }
    for (const auto& cot : actors.cots) {
        giveBackCot(cot.get());
    }
    for (const auto& ball : actors.balls) {
        giveBackBall(ball.get());
    }
    for (const auto& end : actors.branchEnds) {
        pools->returnBranchEnd(end.get());
    }
    for (const auto& piece : actors.branchPieces) {
        pools->returnBranchPiece(piece.get());
    }
    // Cleared only after the loops, as the lists hold references to the actors being returned.
    // Clearing keeps the capacity, so the room reserved by fillPools serves the next game too.
    actors.archers.clear();
    actors.birds.clear();
    actors.squirrels.clear();
    actors.cots.clear();
    actors.balls.clear();
    actors.branchEnds.clear();
    actors.branchPieces.clear();
}
