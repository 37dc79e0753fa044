#include "engine/runtime/Settings.h"

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

#include <cassert>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kLogTag = "settings";

constexpr std::string_view kHeader = "minigames-settings 1\n";
constexpr const char* kBackupSuffix = ".bak";
constexpr std::string_view kTemporaryInfix = ".tmp.";
constexpr const char* kTemporaryUnique = "XXXXXX"; // mkstemp's pattern
constexpr std::string_view kLockSuffix = ".lock";
constexpr const char* kCorruptSuffix = ".corrupt";
// Another process's write takes milliseconds; a lock held for longer than this fails the write,
// which is tried again later, rather than stalling the game.
constexpr auto kLockWait = std::chrono::milliseconds(500);
constexpr auto kLockPoll = std::chrono::milliseconds(2);
constexpr int kMaxCorruptCopies = 100;
// A settings file holds a handful of keys; anything this large is not one of ours.
constexpr size_t kMaxFileBytes = 1 << 20;

// 64-bit FNV-1a, which spots accidental damage. The result is stored in files, so another
// algorithm would make existing ones fail to load.
uint64_t fnv1a64(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string checksumLine(std::string_view body) {
    char line[64];
    // Zero padding gives the line a fixed 26 characters, well within the buffer.
    std::snprintf(line, sizeof line, "checksum %016" PRIx64 "\n", fnv1a64(body));
    return line;
}

// The map is sorted, so equal values give identical text. A key "best" with value 7 becomes the
// line "best=7", and the checksum covers the header and all such lines.
std::string serialize(const std::map<std::string, int, std::less<>>& values) {
    std::string text(kHeader);
    for (const auto& [key, value] : values) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    text += checksumLine(text);
    return text;
}

// All or nothing: into changes only when the whole text is valid, so a failed load leaves the
// caller's values as they were.
bool parse(std::string_view text, std::map<std::string, int, std::less<>>& into) {
    if (text.size() < kHeader.size() || text.substr(0, kHeader.size()) != kHeader || text.back() != '\n') {
        return false;
    }
    // Starting two from the end skips the final line break and finds the one before the checksum
    // line. The header check guarantees the text is long enough.
    size_t checksumStart = text.rfind('\n', text.size() - 2);
    if (checksumStart == std::string_view::npos) {
        return false;
    }
    ++checksumStart;
    // The body ends with a line break, so each find in the loop below succeeds.
    std::string_view body = text.substr(0, checksumStart);
    if (text.substr(checksumStart) != checksumLine(body)) {
        return false;
    }
    std::map<std::string, int, std::less<>> parsed;
    size_t lineStart = kHeader.size();
    while (lineStart < body.size()) {
        size_t lineEnd = body.find('\n', lineStart);
        std::string_view line = body.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        size_t equals = line.find('=');
        if (equals == 0 || equals == std::string_view::npos) {
            return false;
        }
        int value = 0;
        const char* valueEnd = line.data() + line.size();
        auto [end, error] = std::from_chars(line.data() + equals + 1, valueEnd, value);
        // The number must fill the rest of the line: "7x" stops early, and an empty or
        // out-of-range value sets the error.
        if (error != std::errc() || end != valueEnd) {
            return false;
        }
        // A key that appears twice rejects the file, since neither value can be preferred.
        if (!parsed.emplace(std::string(line.substr(0, equals)), value).second) {
            return false;
        }
    }
    into = std::move(parsed);
    return true;
}

std::string errorText(int error) {
    return std::strerror(error);
}

std::string parentFolder(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "/settings" gives "/", and "data/settings" gives "data".
    return slash == 0 ? "/" : path.substr(0, slash);
}

void createParentFolders(const std::string& path) {
    // Starts after a leading slash, so "/a/b/c" makes "/a" and "/a/b". Results are ignored because
    // existing folders fail here too; a real failure shows when the caller opens its file again.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0755);
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write() may take only part of the bytes, so the loop goes on with the rest, and a signal
        // before any byte was written just repeats the call.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string temporaryPattern(const std::string& path) {
    return path + std::string(kTemporaryInfix) + kTemporaryUnique;
}

// Replaces path by text so that a crash at any point leaves either the old or the new contents.
// The temporary file has a name of its own, so no other writer can remove or rename it; after a
// failure it is removed, so a retry never fsyncs a file whose fsync failed.
bool writeDurably(const std::string& path, std::string_view text, std::string& error) {
    std::string temporary = temporaryPattern(path);
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        createParentFolders(path);
        temporary = temporaryPattern(path);
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    }
    if (fd < 0) {
        error = "cannot create " + temporary + ": " + errorText(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    const char* step = nullptr;
    if (!writeAll(fd, text)) {
        step = "write";
    } else if (::fsync(fd) != 0) {
        step = "fsync";
    }
    int stepError = errno;
    if (::close(fd) != 0 && !step) {
        step = "close";
        stepError = errno;
    }
    if (!step && ::rename(temporary.c_str(), path.c_str()) != 0) {
        step = "rename";
        stepError = errno;
    }
    if (step) {
        ::unlink(temporary.c_str());
        error = std::string(step) + " " + temporary + ": " + errorText(stepError);
        return false;
    }
    std::string folder = parentFolder(path);
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        error = "cannot open folder " + folder + ": " + errorText(errno);
        return false;
    }
    bool synced = ::fsync(folderFd) == 0;
    int syncError = errno;
    ::close(folderFd);
    if (!synced) {
        error = "fsync folder " + folder + ": " + errorText(syncError);
        return false;
    }
    return true;
}

/// Without this a write beyond the process's file-size limit (ulimit -f) ends the process at once.
void ignoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        std::signal(SIGXFSZ, SIG_IGN);
    }
}

} // namespace

/// The store's turn at its files among the processes sharing them: an exclusive flock on FILE.lock
/// for as long as it lives, taken once however deep the nesting. Where no lock file can be had (its
/// place is taken by something else) the store writes without one, as a lone process would.
class Settings::WriteLock {
public:
    explicit WriteLock(Settings& owner) : store(owner) {}
    ~WriteLock() {
        if (held && --store.lockDepth == 0 && store.lockFd >= 0) {
            ::flock(store.lockFd, LOCK_UN);
        }
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    /// False, with why, when another process keeps the lock beyond kLockWait.
    bool acquire(std::string& error) {
        if (store.lockDepth > 0 || !lockFile()) {
            return take();
        }
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        while (::flock(store.lockFd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                return take(); // a file system without locks
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                error = "another process keeps " + store.filePath + std::string(kLockSuffix) + " locked";
                return false;
            }
            std::this_thread::sleep_for(kLockPoll);
        }
        return take();
    }

private:
    bool take() {
        held = true;
        ++store.lockDepth;
        return true;
    }

    /// Opens FILE.lock when it is not open yet; false when it cannot be had.
    bool lockFile() {
        if (store.lockFd >= 0) {
            return true;
        }
        const std::string path = store.filePath + std::string(kLockSuffix);
        // O_NOFOLLOW: a link in its place does not make the store create or lock another file.
        constexpr int kFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        int fd = ::open(path.c_str(), kFlags, 0644);
        if (fd < 0 && errno == ENOENT) {
            createParentFolders(path);
            fd = ::open(path.c_str(), kFlags, 0644);
        }
        struct stat info {};
        if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(fd);
            fd = -1;
            errno = EINVAL;
        }
        if (fd < 0) {
            if (!store.loggedNoLock) {
                store.loggedNoLock = true;
                warnLine(kLogTag, kLogSettingsNoLock,
                         "no lock file " + path + " (" + errorText(errno) + "): writing without it");
            }
            return false;
        }
        store.lockFd = fd;
        return true;
    }

    Settings& store;
    bool held = false;
};

Settings& Settings::getInstance() {
    static Settings instance;
    return instance;
}

// Empty when neither variable is usable; setFilePath() given that result keeps values in memory
// only.
std::string Settings::defaultDesktopFilePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (dataHome && dataHome[0] == '/') {
        return std::string(dataHome) + "/minigames/settings";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        return std::string(home) + "/.local/share/minigames/settings";
    }
    return {};
}

// Only Loaded changes into and lastGoodText. Missing is returned without a warning, as on a first
// launch.
Settings::LoadResult Settings::loadFile(const std::string& path,
                                        std::map<std::string, int, std::less<>>& into) {
    // Without O_NONBLOCK a FIFO in the file's place would block the launch until a writer came.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means a part of the path is a file, so the settings file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) {
            return LoadResult::Missing;
        }
        warnLine(kLogTag, kLogSettingsLoad, "cannot open " + path + ": " + errorText(errno));
        return LoadResult::Unreadable;
    }
    struct stat info {};
    // Checks the open descriptor rather than the path, so the answer is about the very file that
    // gets read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        warnLine(kLogTag, kLogSettingsLoad, path + " is not a regular file");
        return LoadResult::Unreadable;
    }
    if (static_cast<uintmax_t>(info.st_size) > kMaxFileBytes) {
        ::close(fd);
        warnLine(kLogTag, kLogSettingsLoad, path + " is too large to be a settings file");
        return LoadResult::Corrupt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            int readError = errno;
            ::close(fd);
            warnLine(kLogTag, kLogSettingsLoad, "cannot read " + path + ": " + errorText(readError));
            return LoadResult::Unreadable;
        }
        if (count == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(count));
        // The file may grow after fstat(), so the limit is tested again while reading.
        if (text.size() > kMaxFileBytes) {
            break;
        }
    }
    ::close(fd);
    if (text.size() > kMaxFileBytes || !parse(text, into)) {
        warnLine(kLogTag, kLogSettingsLoad, path + " is corrupt or truncated");
        return LoadResult::Corrupt;
    }
    // Kept as read, so the next save can write this exact text to the backup.
    lastGoodText = std::move(text);
    return LoadResult::Loaded;
}

namespace {

std::string corruptCopyName(const std::string& path, int copy) {
    // Copy 0 of "settings" is "settings.corrupt" and copy 1 is "settings.corrupt.1".
    return path + kCorruptSuffix + (copy == 0 ? "" : "." + std::to_string(copy));
}

bool earlier(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

/// The name for the next kept copy: the first free one, else the oldest copy's (a rename sets the
/// change time, so that is when it was kept), which is dropped.
std::string freeCorruptCopyName(const std::string& path) {
    std::string oldest;
    struct timespec oldestTime {};
    for (int copy = 0; copy < kMaxCorruptCopies; ++copy) {
        std::string aside = corruptCopyName(path, copy);
        struct stat info {};
        // lstat() does not follow links, so a dangling link still counts as a taken name.
        if (::lstat(aside.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return aside;
            }
            continue;
        }
        if (oldest.empty() || earlier(info.st_ctim, oldestTime)) {
            oldest = aside;
            oldestTime = info.st_ctim;
        }
    }
    if (!oldest.empty()) {
        std::error_code ignored;
        // remove_all() because a kept copy can be a folder: whatever stood in the file's place was
        // moved.
        std::filesystem::remove_all(oldest, ignored);
    }
    // Empty when no name was free and none could be examined; keepAside() then skips the rename.
    return oldest;
}

} // namespace

void Settings::keepAside(const std::string& path) {
    std::string aside = freeCorruptCopyName(path);
    if (!aside.empty() && ::rename(path.c_str(), aside.c_str()) == 0) {
        warnLine(kLogTag, kLogSettingsLoad, "kept " + path + " as " + aside);
        if (filesChanged) {
            filesChanged();
        }
        return;
    }
    // The next write replaces it if it can; a failed write is logged and retried as any other.
    warnLine(kLogTag, kLogSettingsLoad, "cannot move " + path + " aside: " + errorText(errno));
}

void Settings::setFilePath(const std::string& path) {
    reset();
    filePath = path;
    if (path.empty()) {
        return;
    }
    ignoreFileSizeSignal();
    persistent = true;
    LoadResult primary = loadFile(path, values);
    if (primary == LoadResult::Loaded) {
        return;
    }
    // The recovery goes on without the lock when another process keeps it: a file that is corrupt
    // now is better replaced than kept.
    std::string ignored;
    WriteLock lock(*this);
    (void)lock.acquire(ignored);
    // Whatever stands in the file's place (corrupt, unreadable, not a file) goes aside, so that the
    // recovered state can be written there and the next launch reads it without a fallback.
    std::string backupPath = path + kBackupSuffix;
    LoadResult backup = loadFile(backupPath, values);
    if (primary != LoadResult::Missing) {
        keepAside(path);
    }
    if (backup == LoadResult::Corrupt || backup == LoadResult::Unreadable) {
        keepAside(backupPath);
    }
    if (backup == LoadResult::Loaded) {
        warnLine(kLogTag, kLogSettingsRecovered, "settings restored from " + backupPath);
    }
    if (backup == LoadResult::Loaded || primary != LoadResult::Missing) {
        save();
    }
}

void Settings::reset() {
    assert(lockDepth == 0 && "Settings::reset during a write");
    if (lockFd >= 0) {
        ::close(lockFd);
        lockFd = -1;
    }
    filePath.clear();
    values.clear();
    lastGoodText.clear();
    persistent = false;
    unsaved = false;
    leftoversRemoved = false;
    loggedNoLock = false;
    sinceFailure = 0.0f;
}

std::vector<std::string> Settings::filesOf(const std::string& path) {
    return {path, path + kBackupSuffix, path + std::string(kLockSuffix)};
}

bool Settings::isWorkingFile(std::string_view name) {
    return name.ends_with(kLockSuffix) || name.find(kTemporaryInfix) != std::string_view::npos;
}

void Settings::retryIfDue(float dt) {
    if (!unsaved || !persistent) {
        return;
    }
    sinceFailure += dt;
    if (sinceFailure >= kRetryInterval) {
        save();
    }
}

void Settings::flush() {
    if (unsaved && persistent) {
        save();
    }
}

void Settings::removeLeftoverTemporaries() {
    leftoversRemoved = true;
    const std::string folder = parentFolder(filePath);
    const size_t slash = filePath.rfind('/');
    const std::string base = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
    const std::string ofFile = base + std::string(kTemporaryInfix);
    const std::string ofBackup = base + kBackupSuffix + std::string(kTemporaryInfix);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(ofFile) || name.starts_with(ofBackup)) {
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

int Settings::getIntegerForKey(std::string_view key, int defaultValue) const {
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void Settings::setIntegerForKey(std::string_view key, int value) {
    // An '=' or line break inside a key would make parse() split the line in the wrong place.
    assert(!key.empty() && key.find_first_of("=\n\r") == std::string_view::npos &&
           "settings keys are non-empty and hold no '=' or line break");
    auto [position, inserted] = values.try_emplace(std::string(key), value);
    if (!inserted) {
        // An unchanged value needs no write, unless an earlier save is outstanding; then setting
        // the same value retries it.
        if (position->second == value && !unsaved) {
            return;
        }
        position->second = value;
    }
    save();
}

void Settings::save() {
    if (!persistent) {
        if (filePath.empty() && !unsaved) {
            warnLine(kLogTag, kLogSettingsNoPath, "no settings file set; values are kept in memory only");
        }
        unsaved = true;
        return;
    }
    std::string text = serialize(values);
    std::string error;
    WriteLock lock(*this);
    const bool locked = lock.acquire(error);
    if (locked && !leftoversRemoved) {
        removeLeftoverTemporaries();
    }
    bool written = locked &&
                   (lastGoodText.empty() || writeDurably(filePath + kBackupSuffix, lastGoodText, error)) &&
                   writeDurably(filePath, text, error);
    if (!written) {
        if (!unsaved) {
            warnLine(kLogTag, kLogSettingsWriteFailed,
                     "settings not saved (tried again in a moment, at background, at exit and at the next "
                     "change): " +
                         error);
        }
        unsaved = true;
        sinceFailure = 0.0f;
        return;
    }
    if (unsaved) {
        warnLine(kLogTag, kLogSettingsWriteRecovered, "settings saved again to " + filePath);
    }
    unsaved = false;
    lastGoodText = std::move(text);
    if (filesChanged) {
        filesChanged();
    }
}

} // namespace engine
