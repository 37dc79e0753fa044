/*
 * Implements the scene tree: ownership of children, local and world transforms, inherited opacity
 * and colour, and the links to actions, scheduling and events. Transform setters store values and
 * mark them dirty; visit then walks from parent to child, refreshes what changed, passes
 * transform, opacity and colour down, and draws. Entering and leaving run down the tree through
 * onEnter and onExit, which also resume and pause the node's actions and callbacks. Parents hold
 * counted references to their children, while the parent pointer is plain and must be cleared when
 * a child is detached.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/runtime/ActionManager.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/EventDispatcher.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// Lives in the same key space as schedule(), so other callbacks on a node need different keys.
const std::string kUpdateKey = "engine.Node.update";

// One counter serves all parents: a child added later gets a higher number, which breaks ties
// between equal z orders in sortAllChildren.
unsigned nextOrderOfArrival = 1;

// Treats 255 as one: 200 by 128 gives 25600 / 255 = 100, rounded down, and 255 leaves the value
// unchanged. The product is computed as int, so it does not overflow a byte.
uint8_t multiply(uint8_t value, uint8_t by) {
    return static_cast<uint8_t>(value * by / 255);
}

Color3B multiply(const Color3B& value, const Color3B& by) {
    return {multiply(value.r, by.r), multiply(value.g, by.g), multiply(value.b, by.b)};
}

} // namespace

Node* Node::create() {
    auto* node = new Node();
    return autoreleasedIf(node, node->init());
}

Node::Node() = default;

Node::~Node() {
    // Children outlive this node when something else holds them, so their plain parent pointers
    // must not dangle.
    for (auto& child : children) {
        child->parent = nullptr;
    }
    EngineContext& d = EngineContext::get();
    // Actions and callbacks are registered under this node's address, so entries left behind would
    // refer to a destroyed object.
    d.getActionManager()->removeAllActionsFromTarget(this);
    d.getScheduler()->unscheduleAllForTarget(this);
    if (hasListeners()) {
        d.getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

bool Node::init() {
    return true;
}

void Node::addChild(Node* child) {
    assert(child && "addChild: the child is null");
    insertChild(child, child->localZOrder);
}

void Node::addChild(Node* child, int z) {
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, int childTag) {
    insertChild(child, z);
    child->tag = childTag;
}

void Node::addChild(Node* child, int z, const std::string& childName) {
    insertChild(child, z);
    child->name = childName;
}

void Node::insertChild(Node* child, int z) {
    assert(child && "addChild: the child is null");
    assert(!child->parent && "addChild: the child already has a parent; remove it from there first");
    assert(child != this && "addChild: a node cannot be its own child");
    children.emplace_back(child);
    child->parent = this;
    child->localZOrder = z;
    child->orderOfArrival = nextOrderOfArrival++;
    // The cached world transform belongs to the old place in the tree, so the next visit must
    // rebuild it even if the child itself did not move.
    child->transformDirty = true;
    childrenOrderDirty = true;
    // Runs last, so onEnter finds the parent link, z order and list entry in place. A child added
    // to a node outside the scene enters later, with its parent.
    if (isInScene() && !child->isInScene()) {
        child->onEnter();
    }
}

size_t Node::indexOfChild(const Node* child) const {
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].get() == child) {
            return i;
        }
    }
    return children.size();
}

void Node::detachChild(size_t index, bool cleanup) {
    // Holds the child until it is fully detached: onExit and cleanup may run game code.
    RefPtr<Node> child = children[index];
    if (child->isInScene()) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent = nullptr;
    // The index is looked up again because game code may have changed the list: with the child at
    // 3 and an earlier sibling removed meanwhile, it is now at 2. If it has already gone, nothing
    // is erased.
    size_t at = indexOfChild(child.get());
    if (at < children.size()) {
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent) {
        parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    // A null or foreign child gives an index equal to the list size, so the call does nothing.
    size_t index = indexOfChild(child);
    if (index < children.size()) {
        detachChild(index, cleanup);
    }
}

void Node::removeChildByTag(int childTag, bool cleanup) {
    if (Node* child = getChildByTag(childTag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& childName, bool cleanup) {
    if (Node* child = getChildByName(childName)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Taken out first: onExit and cleanup run game code, which may add children here meanwhile.
    std::vector<RefPtr<Node>> old;
    // From here indexOfChild no longer finds the old children, so one that calls removeFromParent
    // in its onExit changes nothing and the loop below stays valid.
    old.swap(children);
    for (auto& child : old) {
        if (child->isInScene()) {
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->parent = nullptr;
    }
    // The list goes back with its capacity, so a node refilled every round allocates nothing.
    old.clear();
    // Children added by game code during the loop are kept: they move into the emptied vector, and
    // the swap makes it the list again.
    std::move(children.begin(), children.end(), std::back_inserter(old));
    children.swap(old);
}

// Looks at direct children only. With duplicate tags the first in list order wins, and
// sortAllChildren can change that order.
Node* Node::getChildByTag(int childTag) const {
    for (const auto& child : children) {
        if (child->tag == childTag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder) {
        return;
    }
    localZOrder = z;
    if (parent) {
        // Only marks the parent: its list is sorted at the next visit or sortAllChildren call, so
        // several changes cost one sort.
        parent->childrenOrderDirty = true;
    }
}

void Node::reorderChild(Node* child, int z) {
    assert(child && child->parent == this && "reorderChild: not a child of this node");
    child->setLocalZOrder(z);
}

void Node::sortAllChildren() {
    if (!childrenOrderDirty) {
        return;
    }
    // Insertion sort: stable, allocation-free, and near-linear on the mostly sorted lists of a frame.
    auto before = [](const Node* a, const Node* b) {
        return a->localZOrder < b->localZOrder ||
               (a->localZOrder == b->localZOrder && a->orderOfArrival < b->orderOfArrival);
    };
    for (size_t i = 1; i < children.size(); ++i) {
        // Each child moves left past those that sort after it. Three children added with z 0, -1,
        // 0 end as second, first, third: the equal zeros keep their order of arrival.
        for (size_t j = i; j > 0 && before(children[j].get(), children[j - 1].get()); --j) {
            children[j].swap(children[j - 1]);
        }
    }
    childrenOrderDirty = false;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint) {
        return;
    }
    anchorPoint = anchor;
    // Scale, rotation and skew do not involve the anchor, so a to d stay valid and only the
    // translation needs redoing.
    markTranslationDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition = ignore;
    markTranslationDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float x, float y) {
    scaleX = x;
    scaleY = y;
    markLinearDirty();
}

void Node::setScaleX(float x) {
    setScale(x, scaleY);
}

void Node::setScaleY(float y) {
    setScale(scaleX, y);
}

float Node::getScale() const {
    // Reports the x scale alone, so it speaks for both axes only while they are equal.
    return scaleX;
}

void Node::setSkewX(float degrees) {
    skewX = degrees;
    markLinearDirty();
}

void Node::setSkewY(float degrees) {
    skewY = degrees;
    markLinearDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize) {
        return;
    }
    contentSize = size;
    markTranslationDirty();
}

// Brings the cached local matrix up to date. a to d are rebuilt only when linearDirty is set,
// while tx and ty are recomputed on each call, since they depend on a to d as well as on position
// and anchor.
inline const AffineTransform& Node::refreshLocalTransform() const {
    // A point relative to the anchor is scaled, then skewed, then rotated (clockwise), then moved
    // to the position.
    AffineTransform& t = localTransform;
    if (linearDirty) {
        if (rotation == 0.0f && skewX == 0.0f && skewY == 0.0f) {
            // Most nodes: the general form below reduces to this, without its trigonometry.
            t.a = scaleX;
            t.b = 0.0f;
            t.c = 0.0f;
            t.d = scaleY;
        } else {
            // Positive degrees turn clockwise, hence the minus. At 90 degrees with scale 2 and no
            // skew, cosine is about 0 and sine -1, giving a = 0, b = -2, c = 2, d = 0: the point
            // (1, 0) goes to (0, -2).
            float radians = -rotation * kRadiansPerDegree;
            float cosine = std::cos(radians);
            float sine = std::sin(radians);
            float tanX = skewX == 0.0f ? 0.0f : std::tan(skewX * kRadiansPerDegree);
            float tanY = skewY == 0.0f ? 0.0f : std::tan(skewY * kRadiansPerDegree);
            t.a = (cosine - sine * tanY) * scaleX;
            t.b = (sine + cosine * tanY) * scaleX;
            t.c = (cosine * tanX - sine) * scaleY;
            t.d = (sine * tanX + cosine) * scaleY;
        }
        linearDirty = false;
    }
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 place = position;
    // With the anchor ignored, position means the bottom-left corner of the unscaled, unrotated
    // node, so the anchor's target shifts by its own offset. The anchor stays the pivot.
    if (ignoreAnchorPointForPosition) {
        place += anchor;
    }
    // Chosen so that the anchor lands on place: with place (100, 50), scale 2, no rotation and an
    // anchor offset of (10, 10), tx = 100 - 20 = 80 and ty = 50 - 20 = 30, which maps the anchor
    // to (100, 50).
    t.tx = place.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = place.y - (t.b * anchor.x + t.d * anchor.y);
    localTransformDirty = false;
    return t;
}

void Node::updateLocalTransform() const {
    refreshLocalTransform();
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().invert();
}

AffineTransform Node::getNodeToWorldTransform() const {
    // Built from the parent chain rather than read from worldTransform, which is only as recent as
    // the last visit. Each ancestor goes on the left, so the node's own transform applies to a
    // point first.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent; p; p = p->parent) {
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().invert();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    // Each call walks to the root and inverts a matrix; for many points, take
    // getWorldToNodeTransform() once and apply it to each.
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, contentSize.width, contentSize.height));
}

void Node::setVisible(bool value) {
    visible = value;
}

void Node::setOpacity(uint8_t value) {
    opacity = value;
}

uint8_t Node::getDisplayedOpacity() const {
    // The recursion climbs as long as parents cascade and stops at the first that does not.
    // visitChildren applies the same rule downwards, so the two must change together.
    if (parent && parent->cascadeOpacity) {
        return multiply(opacity, parent->getDisplayedOpacity());
    }
    return opacity;
}

void Node::setColor(const Color3B& value) {
    color = value;
}

Color3B Node::getDisplayedColor() const {
    if (parent && parent->cascadeColor) {
        return multiply(color, parent->getDisplayedColor());
    }
    return color;
}

Action* Node::runAction(Action* action) {
    assert(action && "runAction: the action is null");
    // The pause state is passed along so that an action given to a paused node waits for resume().
    EngineContext::get().getActionManager()->addAction(action, this, isPaused());
    return action;
}

void Node::stopAllActions() {
    EngineContext::get().getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    EngineContext::get().getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int actionTag) {
    EngineContext::get().getActionManager()->removeActionByTag(actionTag, this);
}

Action* Node::getActionByTag(int actionTag) const {
    return EngineContext::get().getActionManager()->getActionByTag(actionTag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return EngineContext::get().getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    EngineContext::get().getScheduler()->schedulePerFrame(std::move(callback), this, key, isPaused());
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    EngineContext::get().getScheduler()->schedule(std::move(callback), this, interval, repeat, delay,
                                                  isPaused(), key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    EngineContext::get().getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return EngineContext::get().getScheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // The lambda holds a plain this; the destructor and cleanup unschedule by target, which keeps
    // it from being called on a destroyed node.
    EngineContext::get().getScheduler()->schedulePerFrame([this](float dt) { update(dt); }, this, kUpdateKey,
                                                          isPaused());
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::unscheduleAllCallbacks() {
    EngineContext::get().getScheduler()->unscheduleAllForTarget(this);
}

void Node::update(float) {}

void Node::pause() {
    // The flag is needed besides the two calls below, because runAction and the schedule methods
    // read isPaused() for work added later. Children are not paused.
    setPausedState(true);
    EngineContext::get().getActionManager()->pauseTarget(this);
    EngineContext::get().getScheduler()->pauseTarget(this);
}

void Node::resume() {
    setPausedState(false);
    EngineContext::get().getActionManager()->resumeTarget(this);
    EngineContext::get().getScheduler()->resumeTarget(this);
}

void Node::onEnter() {
    // Set before the children enter, so a child added by game code during the loop is entered at
    // once by insertChild and the isInScene check then skips it. The resume also undoes a pause()
    // made before entering.
    setInScene(true);
    resume();
    // By index: an onEnter override may add or remove siblings.
    for (size_t i = 0; i < children.size(); ++i) {
        // This reference keeps the child alive if its own onEnter removes it.
        RefPtr<Node> child = children[i];
        if (!child->isInScene()) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added during the loop is not entered into a
    // scene this node has left.
    setInScene(false);
    for (size_t i = 0; i < children.size(); ++i) {
        RefPtr<Node> child = children[i];
        if (child->isInScene()) {
            child->onExit();
        }
    }
}

// Stops what is registered for the whole subtree but keeps nodes and links. A node added again
// afterwards must set up its actions, callbacks and listeners anew, as Menu does for its listener
// in onEnter.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (hasListeners()) {
        EngineContext::get().getEventDispatcher()->removeEventListenersForTarget(this);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        RefPtr<Node> child = children[i];
        child->cleanup();
    }
}

void Node::visit(DrawList& list, const AffineTransform& parentTransform, bool parentDirty,
                 uint8_t parentOpacity, const Color3B& parentColor) {
    if (!visible) {
        // The parent's change must still reach this subtree when it shows again.
        transformDirty = transformDirty || parentDirty;
        return;
    }
    // A moved parent invalidates the whole subtree, so dirty is passed down. localTransformDirty
    // is separate because the node's own matrix stays valid when only an ancestor moved.
    bool dirty = parentDirty || transformDirty;
    if (dirty) {
        worldTransform =
            parentTransform.concat(localTransformDirty ? refreshLocalTransform() : localTransform);
        transformDirty = false;
    }
    // Under a parent that passes nothing down (most nodes), the products are the node's own values.
    uint8_t shownOpacity = parentOpacity == 255 ? opacity : multiply(opacity, parentOpacity);
    Color3B shownColor = parentColor == Color3B::WHITE ? color : multiply(color, parentColor);
    if (children.empty()) {
        // When the list is not recording, only drawing is left out; the world transform above is
        // still refreshed.
        if (list.isRecording()) {
            draw(list, worldTransform, shownOpacity, shownColor);
        }
        return;
    }
    visitChildren(list, dirty, shownOpacity, shownColor);
}

// Draws children with negative z first, then the node, then the rest: z -1, 0, 3 gives -1, node,
// 0, 3. The list must be sorted before the first loop, which stops at the first child with z 0 or
// more.
void Node::visitChildren(DrawList& list, bool dirty, uint8_t shownOpacity, const Color3B& shownColor) {
    // Without cascading, children receive 255 and white, the neutral values of multiply, so visit
    // shows them with their own opacity and colour.
    uint8_t childOpacity = cascadeOpacity ? shownOpacity : 255;
    Color3B childColor = cascadeColor ? shownColor : Color3B::WHITE;
    if (childrenOrderDirty) {
        sortAllChildren();
    }
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder < 0; ++i) {
        children[i]->visit(list, worldTransform, dirty, childOpacity, childColor);
    }
    if (list.isRecording()) {
        draw(list, worldTransform, shownOpacity, shownColor);
    }
    for (; i < children.size(); ++i) {
        children[i]->visit(list, worldTransform, dirty, childOpacity, childColor);
    }
}

// Empty, so a plain node serves as a container that shows only its children.
void Node::draw(DrawList&, const AffineTransform&, uint8_t, const Color3B&) {}

} // namespace engine
