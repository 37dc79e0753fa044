#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class FiniteTimeAction;
} // namespace engine

/// A one-shot effect: a layer holding one node that plays an action, then an optional end action,
/// then removes itself (node and all) and starts the next effect, if one is chained. The caller
/// constructs it, calls init() and then setEffect(); from setEffect() on the effect keeps itself
/// alive until it has ended, so the caller may drop its own reference at once.
class EffectUtil : public engine::Layer {
public:
    static constexpr int kZOrder = 200;

    EffectUtil() = default;

    /// Clears the end action and the next effect.
    bool init() override;

    /// node becomes this layer's child and will play action, then endAction (may be null); next
    /// (may be null, set up with its own setEffect) starts when this effect ends.
    void setEffect(engine::Node* node, engine::FiniteTimeAction* action);
    void setEffect(engine::Node* node, engine::FiniteTimeAction* action, engine::FiniteTimeAction* endAction);
    void setEffect(engine::Node* node, engine::FiniteTimeAction* action, engine::FiniteTimeAction* endAction,
                   EffectUtil* next);

    /// Starts the action and adds this layer, at (0, 0), to the running scene at kZOrder.
    void startEffect();
    /// After the action: plays the end action, or ends the effect when there is none.
    void runEffectEndAction(engine::Node* sender);
    /// Starts the next effect, then removes this one and drops the reference setEffect() took.
    void onEffectEnd(engine::Node* sender);

    const char* getTypeName() const override { return "EffectUtil"; }

private:
    engine::RefPtr<engine::FiniteTimeAction> endAction;
    engine::RefPtr<engine::Action> mainSequence;
    engine::RefPtr<EffectUtil> next;
    // A child of this layer, alive through it.
    engine::Node* node = nullptr;
};
