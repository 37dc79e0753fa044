/*
 * Puts a counting step in front of the process's allocator, either by defining the C allocation
 * functions or through the sanitizer's hook. Each counted request adds to a total shared by all
 * threads, and to a second one if the calling thread has a Scope open. The depth is per thread, so
 * a Scope never claims another thread's allocations.
 */
#include "tests/support/ProcessAllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace {

std::atomic<long> allocations{0};
std::atomic<long> scopedAllocations{0};
thread_local int scopeDepth = 0;

// Runs inside malloc itself, so it must not allocate: that would call it again without end.
void count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (scopeDepth > 0) {
        scopedAllocations.fetch_add(1, std::memory_order_relaxed);
    }
}

} // namespace

long ProcessAllocationCounter::total() {
    return allocations.load(std::memory_order_relaxed);
}

long ProcessAllocationCounter::inScopes() {
    return scopedAllocations.load(std::memory_order_relaxed);
}

ProcessAllocationCounter::Scope::Scope() {
    ++scopeDepth;
}

ProcessAllocationCounter::Scope::~Scope() {
    --scopeDepth;
}

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer owns malloc; its hook hears every allocation it makes.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace {

void onMalloc(const volatile void*, size_t) {
    count();
}

void onFree(const volatile void*) {}

// Initialising this constant installs the hook, so allocations made before that point are not
// counted.
[[maybe_unused]] const bool hooked = __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree) != 0;

} // namespace

#else

// The C library's allocator under its own names: every call below counts, then goes there.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t items, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* memory);

void* malloc(size_t size) {
    count();
    return __libc_malloc(size);
}

void* calloc(size_t items, size_t size) {
    count();
    return __libc_calloc(items, size);
}

void* realloc(void* memory, size_t size) {
    // For a live block, glibc treats size zero as a free, so it is not counted.
    if (size > 0) {
        count();
    }
    return __libc_realloc(memory, size);
}

// Defined with the others so that blocks from the __libc_ functions return to the same allocator.
void free(void* memory) {
    __libc_free(memory);
}

void* memalign(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, size_t alignment, size_t size) {
    // With 8-byte pointers, 24 passes the first test but fails the second, as 24 & 23 is 16. A
    // refused alignment is not counted.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    count();
    void* allocated = __libc_memalign(alignment, size);
    if (!allocated) {
        return ENOMEM;
    }
    *memory = allocated;
    return 0;
}
}

#endif
