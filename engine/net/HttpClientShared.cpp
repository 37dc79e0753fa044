// What the libcurl client (desktop) and the fetch client (web) have in common: the process-wide
// instance, the timeouts and how a finished GET reaches its request.
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpOutcome.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

void HttpClient::setTimeouts(const HttpTimeouts& value) {
    timeouts = value;
}

void deliverHttpOutcome(HttpClient* client, HttpRequest* request, const std::string& url,
                        HttpOutcome& outcome) {
    if (!outcome.succeed) {
        warnLine("http", kLogHttpFailed, "GET " + url + " failed: " + outcome.error);
    }
    // A copy: the callback may replace itself on the request while it runs.
    HttpRequest::ResponseCallback callback = request->getResponseCallback();
    if (!callback) {
        return;
    }
    auto* response = new HttpResponse(request);
    response->setSucceed(outcome.succeed);
    response->setResponseCode(outcome.responseCode);
    response->setResponseData(std::move(outcome.body));
    response->setErrorBuffer(std::move(outcome.error));
    callback(client, response);
    response->release();
}

} // namespace engine
