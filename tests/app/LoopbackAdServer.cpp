/*
 * Answers ad requests on the HTTP server's side while the test thread changes the reply and reads
 * the queries, so one mutex guards the state both share. The handler records the query before it
 * picks an answer, which keeps redirected requests in the list too.
 */
#include "LoopbackAdServer.h"

LoopbackAdServer::LoopbackAdServer() {
    loopback.server().Get("/ads/req.php",
                          [this](const httplib::Request& request, httplib::Response& response) {
                              std::lock_guard<std::mutex> lock(mutex);
                              // For "/ads/req.php?g=g8&os=0" the '?' is at 12 and the text from 13
                              // on is kept; without a '?' find gives npos, npos + 1 wraps to 0 and
                              // the whole target is kept.
                              received.push_back(request.target.substr(request.target.find('?') + 1));
                              if (!redirectTo.empty()) {
                                  response.set_redirect(redirectTo);
                                  return;
                              }
                              response.status = replyStatus;
                              response.set_content(replyBody, "application/json");
                          });
    // Comes after the route is registered, so the first request already finds it.
    loopback.start();
}

std::string LoopbackAdServer::url() const {
    return loopback.url();
}

void LoopbackAdServer::setReply(int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex);
    replyStatus = status;
    replyBody = body;
}

void LoopbackAdServer::setRedirect(const std::string& location) {
    std::lock_guard<std::mutex> lock(mutex);
    redirectTo = location;
}

std::vector<std::string> LoopbackAdServer::queries() const {
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}
