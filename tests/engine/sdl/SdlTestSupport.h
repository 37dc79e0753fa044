#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"

/// A decoded PNG as RGB, rows from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    engine::Color3B at(int x, int y) const;
    /// Whether every pixel has the same colour.
    bool isUniform() const;
};

std::optional<RgbImage> readPng(const std::string& path);

/// A path in the temporary folder for name, unique to this process: test programs of several
/// checkouts and of parallel runs share that folder.
std::string tempPath(const std::string& name);

/// The mean over all pixels and channels of |a - b|, 0 to 255; the images must have one size.
double meanAbsoluteDifference(const RgbImage& a, const RgbImage& b);

/// Whether two colours are within tolerance of each other in every channel.
bool near(const engine::Color3B& a, const engine::Color3B& b, int tolerance);

/// An Xvfb server of its own for a test: started on a display number the server picks as free,
/// waited for (bounded), and stopped when the object goes.
class XvfbServer {
public:
    /// Null, with the reason in error, when Xvfb is missing or does not come up in time. extraArgs go
    /// to Xvfb after the usual ones (such as "-extension", "GLX" for a display without GL).
    static std::unique_ptr<XvfbServer> start(std::string& error,
                                             const std::vector<std::string>& extraArgs = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// The DISPLAY value, ":N".
    const std::string& getDisplay() const { return display; }

private:
    XvfbServer(pid_t child, std::string name) : pid(child), display(std::move(name)) {}

    pid_t pid;
    std::string display;
};

/// A run of a program: its exit status (-1 when it did not exit normally) and its standard error.
struct ProcessResult {
    int status = -1;
    std::string errorOutput;
};

/// Runs program with args and the extra environment entries ("NAME=value"), waits for it to end.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment);
