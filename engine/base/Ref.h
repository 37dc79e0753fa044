#pragma once

#include <cassert>

namespace engine {

/// Intrusive reference count. A new object starts with one reference, owned by whoever created it;
/// create() functions hand that reference to the AutoreleasePool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() {
        assert(referenceCount > 0 && "retain on a destroyed object");
        ++referenceCount;
    }

    /// Drops one reference; the object is deleted when the last one goes.
    void release() {
        assert(referenceCount > 0 && "release on a destroyed object: one release too many");
        if (--referenceCount == 0) {
            delete this;
        }
    }

    /// Hands the creator's reference to the current AutoreleasePool, which releases it at the end of
    /// the frame. Returns this, for chaining in create().
    Ref* autorelease();

    unsigned getReferenceCount() const { return referenceCount; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned referenceCount = 1;
};

/// The end of a create(): hands a new object to the AutoreleasePool when its init succeeded, or
/// destroys it and gives null. Use as `auto* n = new T(); return autoreleasedIf(n, n->init());`.
template <class T> T* autoreleasedIf(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
