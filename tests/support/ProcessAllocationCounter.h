#pragma once

/// Counts every heap allocation of the process that links target `process_allocation_counter`:
/// malloc, calloc, realloc and the aligned forms, whoever calls them (operator new, SDL, FreeType, the
/// GL driver, the C library itself), on any thread. A drawn frame's allocations are mostly not the
/// program's own operator new, so this is the count that shows a frame allocates nothing at all:
///
///     const long before = ProcessAllocationCounter::total();
///     drawFrame();
///     EXPECT_EQ(ProcessAllocationCounter::total() - before, 0);
///
/// In an ordinary build the program defines malloc and its kin, which count and hand the call to the
/// C library's allocator; under AddressSanitizer the sanitizer's allocation hook counts instead. As
/// with AllocationCounter, calling total() is what links the counting in.
class ProcessAllocationCounter {
public:
    /// Allocations made since the program started (under the sanitizer: since it was loaded).
    static long total();
    /// Of those, the ones a thread made while it was inside a Scope: the code a Scope wraps (the GL
    /// driver's entry points, see CountedGlTarget) is told apart from everything else.
    static long inScopes();

    /// Marks the calling thread as inside the wrapped code while it lives; scopes nest.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};
