#pragma once

#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpRequest;

/// What a GET came to, as each HTTP client works it out from its transfer.
struct HttpOutcome {
    bool succeed = false;
    long responseCode = 0;
    std::vector<char> body;
    std::string error; // why it failed: for the log line and the response's error buffer
};

/// On the main thread: a failed GET of url gives one warning line; then request's callback, when it
/// has one, runs with a response that takes over outcome's body and error.
void deliverHttpOutcome(HttpClient* client, HttpRequest* request, const std::string& url,
                        HttpOutcome& outcome);

} // namespace engine
