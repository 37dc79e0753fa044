#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

/// A real HTTP server on 127.0.0.1 and a free port, standing in for the ad-configuration service.
/// "/ads/req.php" answers with the configured status and body; every query it received is kept.
class LoopbackAdServer {
public:
    LoopbackAdServer();
    /// Lets every held request go first.
    ~LoopbackAdServer();
    LoopbackAdServer(const LoopbackAdServer&) = delete;
    LoopbackAdServer& operator=(const LoopbackAdServer&) = delete;

    /// "http://127.0.0.1:PORT".
    std::string url() const;
    /// Thread-safe; applies to the requests that arrive from now on.
    void setReply(int status, const std::string& body);
    /// Thread-safe; the requests for game code ("g3") get body instead of the common reply.
    void setReplyFor(const std::string& code, const std::string& body);
    /// Thread-safe; the requests for code wait unanswered until releaseReplies(code).
    void holdReplies(const std::string& code);
    void releaseReplies(const std::string& code);
    /// Thread-safe; from now on every request is answered with a 302 to location.
    void setRedirect(const std::string& location);
    /// The query strings received so far, e.g. "g=g8&os=0", in arrival order.
    std::vector<std::string> queries() const;

private:
    mutable std::mutex mutex;
    int replyStatus = 200;
    std::string replyBody = "{}";
    std::string redirectTo;
    std::map<std::string, std::string> bodiesByCode;
    std::set<std::string> held;
    std::condition_variable released;
    std::vector<std::string> received;
    // Last, so it stops serving before the state its handler reads goes.
    LoopbackServer loopback;
};
