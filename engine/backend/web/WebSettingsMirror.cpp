/*
 * Copies files between an in-memory folder and localStorage, one entry a file with its text as the
 * value. start() fills the folder before it gives Settings the path, and registers save() as the
 * change listener, so each later change copies the whole folder out. A refusal in either direction
 * is reported at most once, and the game goes on with the files in memory.
 */
#include "engine/backend/web/WebSettingsMirror.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/Settings.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "settings";
constexpr const char* kFileName = "settings";

// Both return false when localStorage is unavailable (disabled, or over its quota).
EM_JS(bool, restoreFolder, (const char* folder, const char* prefix), {
    var dir = UTF8ToString(folder);
    var start = UTF8ToString(prefix);
    try {
        for (var i = 0; i < localStorage.length; ++i) {
            var key = localStorage.key(i);
            var name = key.substring(start.length);
            // The folder is flat, so minigames/settings becomes the file settings, while a key
            // such as minigames/a/b is skipped.
            if (key.startsWith(start) && name.length > 0 && name.indexOf("/") < 0) {
                FS.writeFile(dir + "/" + name, localStorage.getItem(key));
            }
        }
        return true;
    } catch (error) {
        return false;
    }
});

EM_JS(bool, saveFolder, (const char* folder, const char* prefix), {
    var dir = UTF8ToString(folder);
    var start = UTF8ToString(prefix);
    try {
        var names = FS.readdir(dir).filter(function(name) { return name != "." && name != ".."; });
        names.forEach(function(name) {
            // An exception here, such as a full quota, ends the save before the stale entries are
            // removed; entries already written stay.
            localStorage.setItem(start + name, FS.readFile(dir + "/" + name, {encoding : "utf8"}));
        });
        // Keys are gathered first and removed afterwards, since removing one inside the loop could
        // shift the indexes and make it skip entries.
        var stale = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var key = localStorage.key(i);
            if (key.startsWith(start) && names.indexOf(key.substring(start.length)) < 0) {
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
        logLine(kLogTag, kLogWebStorage,
                "the browser refuses localStorage; coins are kept for this page only");
    }
}

} // namespace

void WebSettingsMirror::start(const std::string& folder) {
    ::mkdir(folder.c_str(), 0755);
    if (!restoreFolder(folder.c_str(), kKeyPrefix)) {
        logStorageRefused();
    }
    Settings& settings = Settings::getInstance();
    // The folder is captured by value because the listener outlives this call. Setting it before
    // the path means that changes reported from setFilePath() onwards are copied out too.
    settings.setFilesChangedListener([folder] { save(folder); });
    settings.setFilePath(folder + "/" + kFileName);
}

void WebSettingsMirror::save(const std::string& folder) {
    if (!saveFolder(folder.c_str(), kKeyPrefix)) {
        logStorageRefused();
    }
}

} // namespace engine
