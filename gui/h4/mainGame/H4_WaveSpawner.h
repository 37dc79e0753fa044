#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {
class Action;
class Layer;
class Node;
class Sprite;
} // namespace engine

class H4_Bird;
class H4_Emnemy;
class H4_Squirrel;

/// The waves of game H4: what a draw brings, where it enters the shaft, and the lists of what is in
/// play, taken from the pools of H4_CharManager and given back to them. The pools, the lists and the
/// patrols are filled at the start with the most a climb can hold at once, so that play allocates
/// nothing. Main thread only.
class H4_WaveSpawner {
public:
    /// What one wave brings.
    enum class Wave { Ball, Nothing, Bird, Squirrel, Archer, Cot };

    /// The actors and branches in play, each in the order it came and a child of the world.
    struct InPlay {
        std::vector<engine::RefPtr<H4_Squirrel>> squirrels;
        std::vector<engine::RefPtr<H4_Bird>> birds;
        std::vector<engine::RefPtr<H4_Emnemy>> archers;
        std::vector<engine::RefPtr<engine::Sprite>> balls;
        std::vector<engine::RefPtr<engine::Sprite>> cots;
        std::vector<engine::RefPtr<engine::Sprite>> branchEnds;
        std::vector<engine::RefPtr<engine::Sprite>> branchPieces;
    };

    // Out of line, where the actors' types are complete, so that any holder needs only this header.
    H4_WaveSpawner();
    ~H4_WaveSpawner();
    H4_WaveSpawner(const H4_WaveSpawner&) = delete;
    H4_WaveSpawner& operator=(const H4_WaveSpawner&) = delete;

    /// The wave a draw r, from 1 to h4::kWaveDraw, brings: bands of r, from a ball up to a cot.
    static Wave waveFor(int r);
    /// The r of the next wave: one draw from lrand48.
    static int drawWave();

    /// Fills the pools and sizes the lists for the most that can be in play at once.
    void fillPools();
    /// The most nodes the waves can have in the world at once, branches included.
    size_t mostInWorld() const;
    /// Lets the waves come into world (not owned) between walls wallWidth points wide at both sides
    /// of the screen, and makes their patrols. Once, after fillPools and before the first wave.
    void setShaft(engine::Layer* world, float wallWidth);

    /// Places the wave for r at height y: a ball at a random place across the shaft, a bird or a
    /// squirrel over its branch on a lane drawn at random, an archer on the right wall, a cot on the
    /// left. Draws from lrand48 only for the place of a ball and the lane of a bird or a squirrel.
    void spawn(int r, float y);
    /// Branches are decoration; those below line leave play, like the actors.
    void retireBranches(float line);

    /// Each gives one actor back to its pool and removes it from the world; the caller takes it off
    /// its list.
    void giveBackBird(H4_Bird* bird);
    void giveBackSquirrel(H4_Squirrel* squirrel);
    void giveBackArcher(H4_Emnemy* archer);
    void giveBackBall(engine::Sprite* ball);
    void giveBackCot(engine::Sprite* cot);
    /// Gives every actor and branch in play back to the pools and empties the lists.
    void returnAll();

    const InPlay& inPlay() const { return actors; }
    /// For the collision tests, which take off the lists what they give back.
    InPlay& inPlay() { return actors; }

private:
    /// The to-and-fro of birds and squirrels, kept for reuse once their actor leaves play.
    enum class Patrol { BirdFromLeft, BirdFromRight, SquirrelFromLeft, SquirrelFromRight };
    static constexpr size_t kPatrolKinds = 4;

    void spawnBall(float y);
    void spawnBird(float y);
    void spawnSquirrel(float y);
    void spawnArcher(float y);
    void spawnCot(float y);
    void addBranch(float y);
    /// Middle pieces of a branch between two ends of endWidth points; 0 when the ends meet.
    static int piecesPerBranch(float endWidth);
    /// Adds actor to the world on a lane drawn at random, patrolling towards the other lane.
    void placeOnALane(engine::Node* actor, float y, Patrol fromLeft, Patrol fromRight);
    void runPatrol(engine::Node* actor, Patrol kind);
    engine::Action* makePatrol(Patrol kind) const;
    void reclaimPatrol(engine::Node* actor);

    engine::Layer* world = nullptr;
    float wallWidth = 0.0f;
    size_t mostPieces = 0;
    InPlay actors;
    std::vector<engine::RefPtr<engine::Action>> idlePatrols[kPatrolKinds];
};
