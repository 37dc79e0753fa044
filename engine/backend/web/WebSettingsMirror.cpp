#include "engine/backend/web/WebSettingsMirror.h"

#include <dirent.h>
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/Settings.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "settings";
constexpr const char* kFileName = "settings";

// Writes every entry under prefix into folder, one at a time, so that an entry that cannot be placed
// (a name of no file, a write that fails) costs only itself. Gives the names it skipped, a line each
// (line breaks in a name written as \n), or null when localStorage is unavailable (disabled, or over
// its quota); the caller frees the text.
EM_JS(char*, restoreFolder, (const char* folder, const char* prefix), {
    var dir = UTF8ToString(folder);
    var start = UTF8ToString(prefix);
    var count = 0;
    try {
        count = localStorage.length;
    } catch (error) {
        return 0;
    }
    var skipped = [];
    for (var i = 0; i < count; ++i) {
        var key = null;
        try {
            key = localStorage.key(i);
        } catch (error) {
            continue;
        }
        if (!key || !key.startsWith(start)) {
            continue;
        }
        var name = key.substring(start.length);
        if (name.length == 0 || name == "." || name == ".." || name.indexOf("/") >= 0 ||
            name.indexOf(String.fromCharCode(0)) >= 0) {
            skipped.push(name);
            continue;
        }
        try {
            FS.writeFile(dir + "/" + name, localStorage.getItem(key));
        } catch (error) {
            skipped.push(name);
        }
    }
    return allocateUTF8(skipped.map(function(name) { return name.split("\n").join("\\n"); }).join("\n"));
});

// Copies the files named in names (a line each) from folder to localStorage and removes the
// entries under prefix of every other name; false when localStorage is unavailable.
EM_JS(bool, saveFolder, (const char* folder, const char* prefix, const char* names), {
    var dir = UTF8ToString(folder);
    var start = UTF8ToString(prefix);
    var kept = UTF8ToString(names).split("\n").filter(function(name) { return name.length > 0; });
    try {
        kept.forEach(function(name) {
            localStorage.setItem(start + name, FS.readFile(dir + "/" + name, {encoding : "utf8"}));
        });
        var stale = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var key = localStorage.key(i);
            if (key.startsWith(start) && kept.indexOf(key.substring(start.length)) < 0) {
                stale.push(key);
            }
        }
        stale.forEach(function(key) { localStorage.removeItem(key); });
        return true;
    } catch (error) {
        return false;
    }
});

void logStorageRefused() {
    static bool logged = false;
    if (!logged) {
        logged = true;
        warnLine(kLogTag, kLogWebStorage,
                 "the browser refuses localStorage; coins are kept for this page only");
    }
}

/// The store's own files in folder, a line each: its working files (lock, temporaries) stay out.
std::string keptFiles(const std::string& folder) {
    std::string names;
    const std::string prefix = folder + "/";
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) {
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (name != "." && name != ".." && !Settings::isWorkingFile(name) &&
            ::stat((prefix + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names += name + "\n";
        }
    }
    ::closedir(listing);
    return names;
}

} // namespace

void WebSettingsMirror::start(const std::string& folder) {
    ::mkdir(folder.c_str(), 0755);
    if (char* skipped = restoreFolder(folder.c_str(), kKeyPrefix)) {
        const std::string lines = skipped;
        std::free(skipped);
        for (size_t start = 0; start < lines.size();) {
            const size_t end = std::min(lines.find('\n', start), lines.size());
            warnLine(kLogTag, kLogWebStorageSkipped,
                     "the localStorage entry " + escapeForLog(kKeyPrefix + lines.substr(start, end - start)) +
                         " names no file of the settings: skipped");
            start = end + 1;
        }
    } else {
        logStorageRefused();
    }
    Settings& settings = Settings::getInstance();
    settings.setFilesChangedListener([folder] { save(folder); });
    settings.setFilePath(folder + "/" + kFileName);
}

void WebSettingsMirror::save(const std::string& folder) {
    if (!saveFolder(folder.c_str(), kKeyPrefix, keptFiles(folder).c_str())) {
        logStorageRefused();
    }
}

} // namespace engine
