#pragma once

#include "engine/base/RefPtr.h"
#include "gui/base/RefQueue.h"

namespace engine {
class Action;
class Sprite;
} // namespace engine

class H4_Bird;
class H4_Emnemy;
class H4_Squirrel;

/// Pools of the game's actors for reuse, first in first out, and the owner of their animations.
/// An object is either in play (a child of the world, listed by the main view) or pooled (without a
/// parent, in a list here), never both. The pools have no upper bound; the main view fills them at
/// its start with what the waves can bring at once, so that play never creates an actor. A reset of
/// the Director empties them. Main thread only.
class H4_CharManager {
public:
    /// The one manager; the first call registers the animations "fly", "s_run" and "c_run".
    static H4_CharManager* getInstance();

    H4_CharManager(const H4_CharManager&) = delete;
    H4_CharManager& operator=(const H4_CharManager&) = delete;

    /// The oldest pooled bird, or a new one, with its animation restarted.
    H4_Bird* getBird();
    /// Pools bird and removes it from its parent with clean-up.
    void returnBird(H4_Bird* bird);
    /// The oldest pooled squirrel, or a new one, with its animation restarted.
    H4_Squirrel* getSquirrel();
    void returnSquirrel(H4_Squirrel* squirrel);
    /// The oldest pooled archer, or a new one, shooting.
    H4_Emnemy* getEmnemy();
    /// Hides the arrow, pools the archer and removes it from its parent.
    void returnEmnemy(H4_Emnemy* archer);
    /// The oldest pooled ball, or a new one, shaking 5 points to the right and back.
    engine::Sprite* getBall();
    void returnBall(engine::Sprite* ball);
    /// The oldest pooled cot, or a new one anchored at its top left; a reused cot comes unchanged.
    engine::Sprite* getCot();
    void returnCot(engine::Sprite* cot);
    /// An end of a branch ("h4/t3.png", anchored bottom left), pooled like the actors.
    engine::Sprite* getBranchEnd();
    void returnBranchEnd(engine::Sprite* end);
    /// A middle piece of a branch ("h4/manh.png", anchored bottom left).
    engine::Sprite* getBranchPiece();
    void returnBranchPiece(engine::Sprite* piece);

    /// Creates actors until every pool holds at least actors of each kind (balls with their shakes)
    /// and branchPieces middle pieces of branches (with two ends for every squirrel).
    void fill(size_t actors, size_t branchPieces);
    /// Forgets every pooled object.
    void clear();

    /// How many of each are pooled now.
    size_t pooledBirds() const { return birds.size(); }
    size_t pooledArchers() const { return archers.size(); }

private:
    H4_CharManager() = default;

    static void registerAnimations();
    static engine::Action* makeShake();

    RefQueue<H4_Bird> birds;
    RefQueue<H4_Squirrel> squirrels;
    RefQueue<H4_Emnemy> archers;
    RefQueue<engine::Sprite> balls;
    RefQueue<engine::Sprite> cots;
    RefQueue<engine::Sprite> branchEnds;
    RefQueue<engine::Sprite> branchPieces;
    // The shakes of pooled balls, kept for reuse so that a ball from the pool allocates nothing.
    RefQueue<engine::Action> idleShakes;
};
