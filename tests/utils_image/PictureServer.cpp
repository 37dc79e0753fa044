#include "PictureServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

PictureServer::PictureServer() : server(std::make_unique<httplib::Server>()) {
    // One request per connection: stopping the server then never waits for an idle keep-alive.
    server->set_keep_alive_max_count(1);
    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(mutex);
        ++counts[request.path];
        auto found = replies.find(request.path);
        if (found == replies.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, "application/octet-stream");
    });
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw std::runtime_error("no free loopback port for the picture server");
    }
    // The socket already listens, so requests queue up until the thread accepts them.
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            server->stop();
            thread.detach();
            throw std::runtime_error("the picture server did not start");
        }
        std::this_thread::yield();
    }
}

PictureServer::~PictureServer() {
    server->stop();
    thread.join();
}

void PictureServer::serve(const std::string& path, int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[path] = {status, body};
}

std::string PictureServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

int PictureServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = counts.find(path);
    return found == counts.end() ? 0 : found->second;
}
