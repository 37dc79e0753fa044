#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"

/// A first-in first-out list of counted references on a ring that keeps its storage: once it has
/// held n objects, holding n again allocates nothing. (A deque frees and allocates blocks as a queue
/// moves through them, which would put allocations into the frames of a long game.) The games' pools
/// of idle nodes and actions are made of these.
template <typename T> class RefQueue {
public:
    bool empty() const { return count == 0; }
    size_t size() const { return count; }

    T* front() const {
        assert(count > 0 && "front() of an empty queue");
        return slots[head].get();
    }

    /// Drops the reference to the oldest object.
    void pop_front() {
        assert(count > 0 && "pop_front() of an empty queue");
        slots[head].reset();
        head = (head + 1) % slots.size();
        --count;
    }

    /// Takes a reference to object, which becomes the newest.
    void push_back(T* object) {
        if (count == slots.size()) {
            grow();
        }
        slots[(head + count) % slots.size()] = object;
        ++count;
    }

    /// The oldest object, taken out, or a new one from make() when there is none. Either way it comes
    /// autoreleased, like a new object: the caller gives it an owner (a parent, a node running it)
    /// before the frame's drain.
    template <typename Make> T* takeOldest(Make make) {
        if (empty()) {
            return make();
        }
        T* object = front();
        object->retain();
        object->autorelease();
        pop_front();
        return object;
    }

    /// Drops the reference to every object; the storage stays.
    void clear() {
        while (!empty()) {
            pop_front();
        }
        head = 0;
    }

    /// Appends node, then removes it from its parent (with clean-up).
    void giveBack(T* node) {
        push_back(node);
        node->removeFromParent();
    }

private:
    void grow() {
        std::vector<engine::RefPtr<T>> larger(slots.empty() ? 8 : slots.size() * 2);
        for (size_t i = 0; i < count; ++i) {
            larger[i] = std::move(slots[(head + i) % slots.size()]);
        }
        slots.swap(larger);
        head = 0;
    }

    std::vector<engine::RefPtr<T>> slots;
    size_t head = 0;
    size_t count = 0;
};
