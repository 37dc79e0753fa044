#pragma once

/// Counts every call of the global operator new in the program that links target
/// `allocation_counter`, so a test or a benchmark can show what a frame allocates:
///
///     const long before = AllocationCounter::total();
///     step();
///     EXPECT_EQ(AllocationCounter::total() - before, 0);
///
/// The replacement operator new and delete live in AllocationCounter.cpp; calling total() is what
/// makes the linker take that object from the static library, so a program that never asks for the
/// count keeps the standard allocator.
class AllocationCounter {
public:
    /// Allocations made since the program started, on any thread.
    static long total();
};
