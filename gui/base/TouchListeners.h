#pragma once

#include <functional>
#include <type_traits>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
} // namespace engine

/// The single-touch listeners of the games' nodes: each swallows the touches its began handler
/// claims, and calls the owner's member functions for the phases it is given (a null handler leaves
/// that phase unheard).
class TouchListeners {
public:
    template <class Owner> using Began = bool (Owner::*)(engine::Touch*, engine::Event*);
    template <class Owner> using Phase = void (Owner::*)(engine::Touch*, engine::Event*);

    /// A new, unregistered listener bound to owner, for the caller to register (e.g. with a fixed
    /// priority). Autoreleased, like every new engine object.
    template <class Owner>
    static engine::EventListenerTouchOneByOne* make(Owner* owner, std::type_identity_t<Began<Owner>> began,
                                                    std::type_identity_t<Phase<Owner>> moved = nullptr,
                                                    std::type_identity_t<Phase<Owner>> ended = nullptr,
                                                    std::type_identity_t<Phase<Owner>> cancelled = nullptr) {
        return build(bound(owner, began), bound(owner, moved), bound(owner, ended), bound(owner, cancelled));
    }

    /// A listener bound to owner and registered with owner's scene-graph priority: it hears touches
    /// while owner is in the running scene, in owner's draw order, and goes away with owner.
    template <class Owner>
    static engine::EventListenerTouchOneByOne*
    attach(Owner* owner, std::type_identity_t<Began<Owner>> began,
           std::type_identity_t<Phase<Owner>> moved = nullptr,
           std::type_identity_t<Phase<Owner>> ended = nullptr,
           std::type_identity_t<Phase<Owner>> cancelled = nullptr) {
        return addWithSceneGraphPriority(make(owner, began, moved, ended, cancelled), owner);
    }

private:
    using Handler = std::function<void(engine::Touch*, engine::Event*)>;
    using Claim = std::function<bool(engine::Touch*, engine::Event*)>;

    template <class Owner, class Result>
    static std::function<Result(engine::Touch*, engine::Event*)>
    bound(Owner* owner, Result (Owner::*handler)(engine::Touch*, engine::Event*)) {
        if (!handler) {
            return {};
        }
        return [owner, handler](engine::Touch* touch, engine::Event* event) {
            return (owner->*handler)(touch, event);
        };
    }

    static engine::EventListenerTouchOneByOne* build(Claim began, Handler moved, Handler ended,
                                                     Handler cancelled);
    static engine::EventListenerTouchOneByOne*
    addWithSceneGraphPriority(engine::EventListenerTouchOneByOne* listener, engine::Node* owner);
};
