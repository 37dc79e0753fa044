#include "LoopbackAdServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

LoopbackAdServer::LoopbackAdServer() : server(std::make_unique<httplib::Server>()) {
    // One request per connection: stopping the server then never waits for an idle keep-alive.
    server->set_keep_alive_max_count(1);
    server->Get("/ads/req.php", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(request.target.substr(request.target.find('?') + 1));
        response.status = replyStatus;
        response.set_content(replyBody, "application/json");
    });
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw std::runtime_error("no free loopback port for the test server");
    }
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            server->stop();
            thread.detach();
            throw std::runtime_error("the loopback test server did not start");
        }
        std::this_thread::yield();
    }
}

LoopbackAdServer::~LoopbackAdServer() {
    server->stop();
    thread.join();
}

std::string LoopbackAdServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port);
}

void LoopbackAdServer::setReply(int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex);
    replyStatus = status;
    replyBody = body;
}

std::vector<std::string> LoopbackAdServer::queries() const {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}
