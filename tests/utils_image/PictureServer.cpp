/*
 * Answers GET requests from a table of replies while counting them, and can hold chosen requests
 * back to imitate a silent server. The handler runs on the server's threads and the tests on their
 * own, so one mutex guards all the state they share.
 */
#include "PictureServer.h"

PictureServer::PictureServer() {
    loopback.server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mutex);
        // Counted before any waiting, so a held request already shows in hits() and allHits().
        ++counts[request.path];
        if (!stalledPrefix.empty() && request.path.starts_with(stalledPrefix)) {
            ++holding;
            // Waiting gives up the mutex, so other requests and the test's own calls go on
            // meanwhile. The reply is looked up afterwards, so a held request gets whatever is set
            // by then.
            released.wait(lock, [this] { return stalledPrefix.empty(); });
            --holding;
        }
        auto found = replies.find(request.path);
        if (found == replies.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, "application/octet-stream");
    });
    loopback.start();
}

PictureServer::~PictureServer() {
    // Before the server stops: it waits for the handlers it runs.
    letGo();
}

void PictureServer::stall(const std::string& prefix) {
    std::lock_guard<std::mutex> lock(mutex);
    stalledPrefix = prefix;
}

void PictureServer::letGo() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stalledPrefix.clear();
    }
    released.notify_all();
}

int PictureServer::held() const {
    std::lock_guard<std::mutex> lock(mutex);
    return holding;
}

int PictureServer::allHits() const {
    std::lock_guard<std::mutex> lock(mutex);
    int total = 0;
    for (const auto& [path, count] : counts) {
        total += count;
    }
    return total;
}

void PictureServer::serve(const std::string& path, int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[path] = {status, body};
}

std::string PictureServer::url(const std::string& path) const {
    return loopback.url(path);
}

int PictureServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = counts.find(path);
    return found == counts.end() ? 0 : found->second;
}
