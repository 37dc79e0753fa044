#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"

/// A first-in first-out list of counted references on a ring that keeps its storage: once it has
/// held n objects, holding n again allocates nothing. (A deque frees and allocates blocks as a queue
/// moves through them, which would put allocations into the frames of a long climb.)
template <typename T> class H4_RefQueue {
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
