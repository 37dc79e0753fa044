#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Integers by key, kept across launches in one text file. Main thread only.
///
/// File format (UTF-8 text, one item a line, each line ending in '\n'):
///     minigames-settings 1
///     <key>=<decimal int>          one line per key, sorted by key
///     checksum <16 hex digits>     FNV-1a 64 of every byte before this line
/// A file whose first line, checksum line or any entry does not parse is corrupt (a truncated file is
/// one, and so is a file over 1 MiB). A corrupt file, or anything else in its place that cannot be
/// read as a regular file (a folder, a FIFO, a device, a file without read permission), is kept
/// aside as FILE.corrupt[.N], at most 100 copies, the oldest dropped first; the store falls back to
/// FILE.bak and writes the recovered state to FILE at once.
///
/// Every write is durable before it returns: the previous good contents go to FILE.bak and the new
/// contents to FILE, each through a temporary file of its own name (FILE.tmp.XXXXXX) that is
/// flushed, fsynced and renamed into place, followed by an fsync of the folder; a reader never sees
/// a file half written. Processes sharing the file take turns: a write holds an advisory lock
/// (flock) on FILE.lock, and the last writer wins. A failed write is logged once, the value in memory
/// stays right, and the write is tried again: every kRetryInterval of frames (retryIfDue), at
/// flush() (background and exit) and at the next change, each time with fresh temporary files. No
/// fault ends persistence for good. Once a file is set, SIGXFSZ is ignored (unless the process
/// handles it), so a write over the file-size limit fails as a write instead of ending the process.
class Settings {
public:
    static constexpr float kRetryInterval = 2.0f; // seconds of frames between two tries of a failed write

    static Settings& getInstance();

    /// Loads the store from path (replacing what is in memory) and writes there from now on. The
    /// missing parent folders are created on the first write.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return filePath; }

    /// The desktop's default: $XDG_DATA_HOME/minigames/settings, else
    /// $HOME/.local/share/minigames/settings; empty when neither variable is set.
    static std::string defaultDesktopFilePath();

    /// The stored value, or defaultValue when the key has none.
    int getIntegerForKey(std::string_view key, int defaultValue = 0) const;

    /// Stores value and writes the file before returning. key must be non-empty, without '=' or a
    /// line break.
    void setIntegerForKey(std::string_view key, int value);

    /// False while the store runs from memory because no file path is set. A failing write does not
    /// change this (it is retried).
    bool isPersistent() const { return persistent; }

    /// True after a write that failed and has not yet been redone successfully.
    bool hasUnsavedChanges() const { return unsaved; }

    /// Counts dt towards the next try of a failed write and makes it when due; the Director calls it
    /// every frame. Does nothing while everything is saved.
    void retryIfDue(float dt);
    /// Tries a failed write again now; for the moments after which the process may not run again
    /// (going to the background, exiting). Does nothing while everything is saved.
    void flush();

    /// Whether a file of the store's folder named name is one of the store's working files (its lock
    /// or a temporary) rather than one it keeps: a host that copies the folder elsewhere skips those.
    static bool isWorkingFile(std::string_view name);
    /// The files a store at path writes under fixed names: the file, its backup and its lock.
    static std::vector<std::string> filesOf(const std::string& path);

    /// Runs after every change the store makes to its files (a write, a corrupt file moved aside), so
    /// a host whose files do not outlive the page (the browser) can copy them to where they do. Kept
    /// across setFilePath() and reset(); an empty function removes it.
    void setFilesChangedListener(std::function<void()> listener) { filesChanged = std::move(listener); }

    /// Tests: forgets every value and the file path, as in a fresh process.
    void reset();

private:
    enum class LoadResult { Loaded, Missing, Corrupt, Unreadable };
    class WriteLock;

    Settings() = default;
    LoadResult loadFile(const std::string& path, std::map<std::string, int, std::less<>>& into);
    void keepAside(const std::string& path);
    void save();
    /// Removes temporaries that writers killed mid-write left behind; under the lock, once a file.
    void removeLeftoverTemporaries();

    std::string filePath;
    std::map<std::string, int, std::less<>> values;
    // What FILE held after the last good load or write: it becomes FILE.bak on the next write.
    std::string lastGoodText;
    bool persistent = false;
    bool unsaved = false;
    bool leftoversRemoved = false;
    bool loggedNoLock = false;
    float sinceFailure = 0.0f; // seconds of frames since the last failed write
    // FILE.lock, open while a file is set; -1 when it cannot be (the store then writes unlocked).
    int lockFd = -1;
    int lockDepth = 0;
    std::function<void()> filesChanged;
};

} // namespace engine
