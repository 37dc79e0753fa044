#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

/// Objects handed over by autorelease(), released together by drain() at the end of each frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void add(Ref* object);

    /// Releases every object added so far; objects autoreleased during the drain wait for the next.
    void drain();

    bool contains(const Ref* object) const;
    size_t size() const { return objects.size(); }

private:
    AutoreleasePool();
    std::vector<Ref*> objects;
    std::vector<Ref*> draining;
};

} // namespace engine
