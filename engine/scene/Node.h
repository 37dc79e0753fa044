#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/EventTarget.h"
#include "engine/runtime/Scheduler.h"

namespace engine {

class Action;
class DrawList;

/// The scene-graph node. A parent holds a reference to each child; removing a child releases it.
/// Transforms are cached behind dirty flags, so an unchanged subtree costs no matrix work per frame.
class Node : public EventTarget {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();

    // Tree.
    /// Takes a reference to child, which must have no parent. A child added to a node in the running
    /// scene enters it at once.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes this node from its parent with clean-up (stops its actions, schedules and listeners).
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    /// Removes every child with clean-up.
    void removeAllChildren();
    /// The child list keeps its capacity, so refilling it up to the old count allocates nothing.
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Children in drawing order once the node has been visited (z-order, then order of addition).
    const std::vector<RefPtr<Node>>& getChildren() const { return children; }
    size_t getChildrenCount() const { return children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return parent; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder; }
    void reorderChild(Node* child, int localZOrder);
    /// Sorts children by z-order, equal z-orders in order of addition (allocation-free).
    void sortAllChildren();
    void setTag(int value) { tag = value; }
    int getTag() const { return tag; }
    void setName(const std::string& value) { name = value; }
    const std::string& getName() const { return name; }

    // Transform. Angles are in degrees, rotation positive clockwise.
    void setPosition(const Vec2& value) {
        if (value == position) {
            return;
        }
        position = value;
        markTranslationDirty();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position; }
    void setPositionX(float x) { setPosition(Vec2(x, position.y)); }
    void setPositionY(float y) { setPosition(Vec2(position.x, y)); }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }
    /// The anchor in fractions of the content size (0, 0 is bottom left).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint; }
    /// The anchor in points of the content size.
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height};
    }
    /// When set, the position places the node's bottom-left corner; the anchor stays the pivot of
    /// rotation, scale and skew.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    /// The x scale (meant for nodes scaled evenly).
    float getScale() const;
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    void setRotation(float degrees) {
        rotation = degrees;
        markLinearDirty();
    }
    float getRotation() const { return rotation; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX; }
    float getSkewY() const { return skewY; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize; }
    /// The content rectangle in the parent's space (the bounding box of its transformed corners).
    Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const {
        if (localTransformDirty) {
            updateLocalTransform();
        }
        return localTransform;
    }
    AffineTransform getParentToNodeTransform() const;
    /// Through the whole parent chain up to the root of this node's tree.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // Look.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity; }
    /// The opacity as drawn: this node's times its parent's displayed one while the parent cascades.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor; }

    // Actions (run by the Director's ActionManager).
    /// Nothing runs now: the action's first step happens in the next action update. Returns action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Schedules (run by the Director's Scheduler). Callbacks may capture this node: they stop with
    // the node's clean-up or destruction, and the node is kept alive while its callback runs.
    /// Every frame, with the frame's dt.
    void schedule(std::function<void(float)> callback, const std::string& key);
    /// Every interval seconds (0 = every frame), first after delay (when > 0), repeat + 1 times in
    /// all, or without end for kRepeatForever. The same key again replaces the timing.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);

    /// Pauses this node's actions, schedules and touch listeners (not its children's). isPaused(), and
    /// isInScene() below, come from EventTarget.
    void pause();
    void resume();

    // Lifecycle.
    /// Called when the node (or an ancestor) joins the running scene; resumes it. Overrides call the
    /// base first.
    virtual void onEnter();
    /// Called when the node leaves the running scene; pauses it.
    virtual void onExit();
    /// Stops actions, schedules and touch listeners, recursively.
    virtual void cleanup();

    // Drawing.
    /// Walks the subtree into the draw list: children with negative z first, then this node, then the
    /// rest. Invisible subtrees are skipped.
    virtual void visit(DrawList& list, const AffineTransform& parentTransform, bool parentDirty,
                       uint8_t parentOpacity, const Color3B& parentColor);
    /// Adds this node's own commands; the plain node draws nothing.
    virtual void draw(DrawList& list, const AffineTransform& worldTransform, uint8_t displayedOpacity,
                      const Color3B& displayedColor);

    /// Calls visit(node) for this node and its subtree in drawing order: at each node the children
    /// with negative z first, then the node, then the rest, visible or not. Sorts the child lists as
    /// a visit does, and changes nothing else.
    template <class Visit> void walkInDrawOrder(Visit&& visit) {
        sortAllChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->localZOrder < 0; ++i) {
            children[i]->walkInDrawOrder(visit);
        }
        visit(this);
        for (; i < children.size(); ++i) {
            children[i]->walkInDrawOrder(visit);
        }
    }

    /// The class name without namespace, for tree dumps and diagnostics.
    virtual const char* getTypeName() const { return "Node"; }
    /// Makes room for count children, so adding them allocates nothing (a game's world sized for
    /// the most actors it can hold at once).
    void reserveChildren(size_t count) { children.reserve(count); }

protected:
    Node();
    ~Node() override;

    /// Marks the cached transforms of this node (and so of its subtree) stale.
    void markTransformDirty() { transformDirty = true; }

    /// The world transform of the last visit.
    const AffineTransform& getVisitedWorldTransform() const { return worldTransform; }

private:
    /// Works out what is stale of localTransform (all of it, or its translation alone) and gives it.
    /// The visit has it inline; getNodeToParentTransform calls it through updateLocalTransform.
    const AffineTransform& refreshLocalTransform() const;
    void updateLocalTransform() const;
    /// The rest of a visit of a node with children: them and its own draw, in drawing order.
    void visitChildren(DrawList& list, bool dirty, uint8_t shownOpacity, const Color3B& shownColor);
    /// A change of the position, anchor or size: the translation of the local transform is stale.
    void markTranslationDirty() { localTransformDirty = transformDirty = true; }
    /// A change of the rotation, skew or scale: all of the local transform is stale.
    void markLinearDirty() { linearDirty = localTransformDirty = transformDirty = true; }

    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    size_t indexOfChild(const Node* child) const;

    // The fields an action or a visit reads come first, in as few cache lines as they fit; the tree's
    // bookkeeping after them.
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
    bool cascadeOpacity = false;
    bool cascadeColor = false;
    bool transformDirty = true;
    mutable bool localTransformDirty = true;
    mutable bool linearDirty = true;
    bool ignoreAnchorPointForPosition = true;
    bool childrenOrderDirty = false;
    Vec2 position;
    Vec2 anchorPoint;
    Size contentSize;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    float skewX = 0.0f;
    float skewY = 0.0f;
    // The rotation, skew and scale part (a to d, with their sine and cosine) stays while those hold,
    // so a node that moves at an angle makes no trigonometry.
    mutable AffineTransform localTransform;
    AffineTransform worldTransform;
    std::vector<RefPtr<Node>> children;

    Node* parent = nullptr;
    int localZOrder = 0;
    unsigned orderOfArrival = 0;
    int tag = kInvalidTag;
    std::string name;
};

} // namespace engine
