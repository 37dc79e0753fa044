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

} // namespace engine
