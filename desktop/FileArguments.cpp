#include "desktop/FileArguments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "engine/runtime/Settings.h"

namespace {

struct NamedFile {
    const char* flag;
    std::string path;
    bool written;
    bool standardOutputAllowed;
};

/// What tells two names of one file apart from two files: the device and inode of a file that
/// exists, else the absolute path with its links resolved as far as they go.
std::string identityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    }
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path : resolved.string();
}

/// Empty when path can be read (written, when written) as a regular file, else why not.
std::string refusalOf(const NamedFile& file) {
    // O_NONBLOCK: opening a FIFO waits for its other end otherwise; a FIFO with no reader fails
    // to open for writing at once.
    const int flags = (file.written ? O_WRONLY | O_CREAT : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const int fd = ::open(file.path.c_str(), flags, 0644);
    if (fd < 0) {
        struct stat info {};
        if (::stat(file.path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return "\"" + file.path + "\" is not a regular file";
        }
        return std::string("cannot ") + (file.written ? "write" : "read") + " \"" + file.path +
               "\": " + std::strerror(errno);
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular ? std::string() : "\"" + file.path + "\" is not a regular file";
}

} // namespace

bool checkFileArguments(const DesktopOptions& options, std::string& error) {
    const NamedFile named[] = {
        {"--input", options.inputPath, false, false},
        {"--replay", options.replayPath, false, false},
        {"--record", options.recordPath, true, false},
        {"--dump-tree", options.dumpTreePath, true, true},
        {"--screenshot", options.screenshotPath, true, false},
        {"--callouts", options.calloutsPath, true, true},
    };
    std::vector<std::pair<const char*, std::string>> identities;
    if (!options.settingsPath.empty()) {
        for (const std::string& file : engine::Settings::filesOf(options.settingsPath)) {
            identities.emplace_back("--settings", identityOf(file));
        }
    }
    for (const NamedFile& file : named) {
        if (file.path.empty() || (file.standardOutputAllowed && file.path == "-")) {
            continue;
        }
        const std::string identity = identityOf(file.path);
        for (const auto& [flag, other] : identities) {
            if (other == identity) {
                error = std::string(flag) + " and " + file.flag + " name one file, \"" + file.path + "\"";
                return false;
            }
        }
        identities.emplace_back(file.flag, identity);
    }
    for (const NamedFile& file : named) {
        if (file.path.empty() || (file.standardOutputAllowed && file.path == "-")) {
            continue;
        }
        if (std::string why = refusalOf(file); !why.empty()) {
            error = std::string(file.flag) + ": " + why;
            return false;
        }
    }
    return true;
}
