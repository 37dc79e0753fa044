/*
 * Supports tests that start real programs and inspect images: PNG files become packed RGB bytes
 * that can be compared, and child processes run with their output under control. Both launchers
 * build argv before fork, let the child exit with 127 if execv fails, and close the parent's write
 * end so that a dead child shows up as end of file. An XvfbServer owns its process and stops it on
 * destruction.
 */
#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kXvfbStartTimeoutMs = 20000;
constexpr int kXvfbStopTimeoutMs = 5000;
constexpr int kStopPollMs = 10;

/// argv for execv; the strings must outlive the call.
std::vector<char*> argvOf(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    // execv finds the end of the list by this null entry.
    argv.push_back(nullptr);
    return argv;
}

// Blocks until every write end of the pipe is closed. An interrupted read is retried; another
// error ends the loop with the text read so far.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

} // namespace

engine::Color3B RgbImage::at(int x, int y) const {
    // Rows are packed without padding: in an image 10 wide, (2, 1) starts at byte (10 + 2) * 3 =
    // 36. The position is not checked against the size.
    const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
}

bool RgbImage::isUniform() const {
    for (size_t i = 3; i < pixels.size(); ++i) {
        // Compares each byte with the same channel of the first pixel: byte 7 with byte 1. An
        // image of one pixel or none counts as uniform.
        if (pixels[i] != pixels[i % 3]) {
            return false;
        }
    }
    return true;
}

std::string tempPath(const std::string& name) {
    // The process id keeps test processes running side by side off each other's files.
    return testing::TempDir() + "minigames-" + std::to_string(getpid()) + "-" + name;
}

std::optional<RgbImage> readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return std::nullopt;
    }
    // Has to be set before PNG_IMAGE_SIZE, which depends on the format. libpng then converts the
    // file to the three bytes a pixel that at() expects.
    image.format = PNG_FORMAT_RGB;
    RgbImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

double meanAbsoluteDifference(const RgbImage& a, const RgbImage& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        sum += std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i]));
    }
    // Meant for images of equal size; an empty first image gives 0 instead of a division by zero.
    return a.pixels.empty() ? 0.0 : sum / static_cast<double>(a.pixels.size());
}

bool near(const engine::Color3B& a, const engine::Color3B& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::unique_ptr<XvfbServer> XvfbServer::start(std::string& error, const std::vector<std::string>& extraArgs) {
    int ready[2];
    if (pipe(ready) != 0) {
        error = "pipe failed";
        return nullptr;
    }
    const std::string program = "/usr/bin/Xvfb";
    // The child inherits the pipe's write end, and -displayfd tells Xvfb to pick a free display
    // and write its number there.
    std::vector<std::string> args = {
        "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
        "-noreset"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv = argvOf(program, args);
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(program.c_str(), argv.data());
        // Skips the exit handlers and stdio buffers the child copied from the test process.
        _exit(127);
    }
    // Without this, a server that dies early would not end the read, and the wait would last the
    // full timeout.
    close(ready[1]);
    if (pid < 0) {
        close(ready[0]);
        error = "fork failed";
        return nullptr;
    }
    // Xvfb writes the display number it took once it accepts connections.
    std::string number;
    pollfd waitFor{ready[0], POLLIN, 0};
    // The number may arrive in pieces, so reading goes on to the newline. The timeout applies to
    // each wait, not to the whole loop.
    while (number.find('\n') == std::string::npos && poll(&waitFor, 1, kXvfbStartTimeoutMs) > 0) {
        char buffer[16];
        ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        number.append(buffer, static_cast<size_t>(n));
    }
    close(ready[0]);
    while (!number.empty() && (number.back() == '\n')) {
        number.pop_back();
    }
    if (number.empty()) {
        kill(pid, SIGKILL);
        // Collects the child so that no zombie stays behind.
        waitpid(pid, nullptr, 0);
        error = "Xvfb did not start (is the xvfb package installed?)";
        return nullptr;
    }
    return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
}

XvfbServer::~XvfbServer() {
    kill(pid, SIGTERM);
    // Polls up to 500 times, 10 ms apart, giving the server about 5 seconds to leave by itself
    // before SIGKILL.
    for (int waited = 0; waited < kXvfbStopTimeoutMs; waited += kStopPollMs) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        usleep(kStopPollMs * 1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment) {
    int errorPipe[2];
    ProcessResult result;
    if (pipe(errorPipe) != 0) {
        return result;
    }
    std::vector<char*> argv = argvOf(program, args);
    pid_t pid = fork();
    if (pid == 0) {
        close(errorPipe[0]);
        dup2(errorPipe[1], STDERR_FILENO);
        int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, STDIN_FILENO);
        for (const std::string& entry : environment) {
            // putenv keeps the pointer, not a copy; the strings stay alive in the child until
            // execv passes the environment on.
            putenv(const_cast<char*>(entry.c_str()));
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(errorPipe[1]);
    if (pid < 0) {
        close(errorPipe[0]);
        return result;
    }
    // Reads before waiting: a child that fills the pipe would block forever if the parent waited
    // for its exit first.
    result.errorOutput = readAll(errorPipe[0]);
    close(errorPipe[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal gives -1, which no exit code can equal.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
