/*
 * Body runs in a forked child, so the cap and its memory use end there, and the parent learns the
 * outcome from the wait status alone.
 */
#include "tests/support/MemoryCap.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define MINIGAMES_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MINIGAMES_UNDER_ASAN 1
#endif
#endif

bool memoryCapApplies() {
#if defined(MINIGAMES_UNDER_ASAN) || defined(MINIGAMES_EMULATED)
    return false;
#else
    return true;
#endif
}

CappedRun runWithMemoryCap(size_t bytes, const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child < 0) {
        return {false, "cannot fork"};
    }
    // Leaving through _exit keeps the child from running the parent's atexit handlers or flushing
    // its copied output buffers a second time.
    if (child == 0) {
        if (memoryCapApplies()) {
            // Soft and hard limit both drop, so an unprivileged body cannot raise the cap again.
            const rlimit cap{bytes, bytes};
            ::setrlimit(RLIMIT_AS, &cap);
        }
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return {false, "lost the child"};
    }
    if (WIFSIGNALED(status)) {
        return {false, "killed by signal " + std::to_string(WTERMSIG(status))};
    }
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {ok, ok ? "returned true" : "returned false"};
}
