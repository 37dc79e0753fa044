#pragma once

#include <cstddef>
#include <functional>
#include <string>

/// How a body run under a memory cap went.
struct CappedRun {
    bool ok = false; // the body returned true
    std::string how; // "returned true", "returned false", "killed by signal N"
};

/// Runs body in a child process whose address space is capped at bytes (RLIMIT_AS), so a body that
/// would take more fails (an allocation refused: bad_alloc, ending the child) instead of the machine
/// paying for it. Under AddressSanitizer, whose shadow memory needs terabytes of address space, the
/// cap cannot be set: the body runs uncapped in the child, and ASan's own refusal of a huge single
/// allocation stands in for it.
CappedRun runWithMemoryCap(size_t bytes, const std::function<bool()>& body);

/// Whether this build can cap the address space: not under AddressSanitizer, nor under an emulator
/// (whose own address space a cap would constrain).
bool memoryCapApplies();
