#include "tests/support/LoopbackServer.h"

#include <cassert>
#include <chrono>
#include <stdexcept>

namespace {

constexpr auto kStartDeadline = std::chrono::seconds(5); // far above a start on loopback

} // namespace

LoopbackServer::LoopbackServer() {
    // One request per connection: stopping the server then never waits for an idle keep-alive.
    http.set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() {
    stop();
}

void LoopbackServer::start() {
    assert(!thread.joinable() && "the loopback server is started once");
    boundPort = http.bind_to_any_port("127.0.0.1");
    if (boundPort <= 0) {
        throw std::runtime_error("no free loopback port for the test server");
    }
    // The socket already listens, so requests queue up until the thread accepts them.
    thread = std::thread([this] { http.listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
    while (!http.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            http.stop();
            thread.detach();
            throw std::runtime_error("the loopback test server did not start");
        }
        std::this_thread::yield();
    }
}

void LoopbackServer::stop() {
    if (thread.joinable()) {
        http.stop();
        thread.join();
    }
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(boundPort) + path;
}
