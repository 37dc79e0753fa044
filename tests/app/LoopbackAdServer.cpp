/*
 * Answers the ad request with replies that a test can change while the server runs. The handler
 * runs on the server's side while the test calls the setters from its own thread, so the shared
 * state is touched under the mutex. A request is recorded first, then waits while its code is
 * held, and only then is its reply chosen.
 */
#include "LoopbackAdServer.h"

LoopbackAdServer::LoopbackAdServer() {
    loopback.server().Get(
        "/ads/req.php", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(mutex);
            // Keeps what follows the '?'. Without one, npos + 1 wraps to 0 and the whole target is
            // kept.
            received.push_back(request.target.substr(request.target.find('?') + 1));
            const std::string code = request.get_param_value("g");
            // The wait gives up the mutex, so queries() can already show a held request. The reply
            // is read afterwards, so a setReply made during the hold applies to it.
            released.wait(lock, [&] { return held.count(code) == 0; });
            if (!redirectTo.empty()) {
                response.set_redirect(redirectTo);
                return;
            }
            response.status = replyStatus;
            const auto own = bodiesByCode.find(code);
            response.set_content(own != bodiesByCode.end() ? own->second : replyBody, "application/json");
        });
    loopback.start();
}

LoopbackAdServer::~LoopbackAdServer() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A handler still waiting for its code could not return otherwise; loopback is destroyed
        // after this body.
        held.clear();
    }
    released.notify_all();
}

std::string LoopbackAdServer::url() const {
    return loopback.url();
}

void LoopbackAdServer::setReply(int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex);
    replyStatus = status;
    replyBody = body;
}

void LoopbackAdServer::setReplyFor(const std::string& code, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex);
    bodiesByCode[code] = body;
}

void LoopbackAdServer::holdReplies(const std::string& code) {
    std::lock_guard<std::mutex> lock(mutex);
    held.insert(code);
}

void LoopbackAdServer::releaseReplies(const std::string& code) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        held.erase(code);
    }
    released.notify_all();
}

void LoopbackAdServer::setRedirect(const std::string& location) {
    std::lock_guard<std::mutex> lock(mutex);
    redirectTo = location;
}

std::vector<std::string> LoopbackAdServer::queries() const {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}
