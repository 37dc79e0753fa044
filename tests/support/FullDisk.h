#pragma once

#include <sys/resource.h>

/// A full disk, as writes see it: the process's file-size limit at zero, until free() or the end of
/// the object. Writes that would grow a file fail with EFBIG; the settings store ignores the signal
/// that comes with them once it has a file. Unprivileged, unlike a small file system of its own.
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit none = saved;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() { free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// The space comes back.
    void free() { ::setrlimit(RLIMIT_FSIZE, &saved); }

private:
    rlimit saved{};
};
