#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "tests/support/LoopbackServer.h"

/// A real HTTP server on 127.0.0.1 and a free port that answers each path with the status and body
/// set for it (404 for any other) and counts the requests per path.
class PictureServer {
public:
    PictureServer();
    ~PictureServer();
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    /// Thread-safe; applies to the requests that arrive from now on.
    void serve(const std::string& path, int status, const std::string& body);
    /// "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    int hits(const std::string& path) const;
    /// The requests of every path, so far.
    int allHits() const;

    /// Requests for paths that start with prefix are held unanswered, as a silent server holds them,
    /// until letGo().
    void stall(const std::string& prefix);
    void letGo();
    /// The requests held now.
    int held() const;

private:
    struct Reply {
        int status;
        std::string body;
    };

    mutable std::mutex mutex;
    std::condition_variable released;
    std::map<std::string, Reply> replies;
    std::map<std::string, int> counts;
    std::string stalledPrefix;
    int holding = 0;
    // Last, so it stops serving before the state its handler reads goes.
    LoopbackServer loopback;
};
