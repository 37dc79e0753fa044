/*
 * Answers GET requests from a table of replies and counts them, with one mutex guarding both maps
 * between the server's handler and the test.
 */
#include "PictureServer.h"

PictureServer::PictureServer() {
    loopback.server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(mutex);
        // Counted before the lookup, so requests that end in 404 are included.
        ++counts[request.path];
        auto found = replies.find(request.path);
        if (found == replies.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, "application/octet-stream");
    });
    // Started last, once the handler is in place.
    loopback.start();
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
    // Uses find because a const map has no operator[].
    return found == counts.end() ? 0 : found->second;
}
