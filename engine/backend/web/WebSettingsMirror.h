#pragma once

#include <string>

namespace engine {

/// Keeps the settings store's files in the browser's localStorage. The store itself runs unchanged on
/// a folder of emscripten's in-memory file system, with its own checked format, backup and handling
/// of corrupt files; this copies that folder in from localStorage at start and back out after every
/// change the store makes.
class WebSettingsMirror {
public:
    /// Entries are named kKeyPrefix + the file's name.
    static constexpr const char* kKeyPrefix = "minigames/";

    /// Creates folder, writes every stored entry into it, points Settings at folder/settings and
    /// copies the folder back after each change. An entry that cannot be placed as a file (its name
    /// is ".", "..", holds a "/", or the write fails) is skipped with a warning, and the others are
    /// restored all the same. Warns (and the coins last this page only) when the browser refuses
    /// localStorage.
    static void start(const std::string& folder);

    /// Copies every file the store keeps in the folder (not its lock or temporaries) to
    /// localStorage and removes the entries whose file is gone.
    static void save(const std::string& folder);
};

} // namespace engine
