#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"

#include <string>
#include <vector>

namespace engine {

/// The outcome of one HttpRequest, handed to its response callback on the main thread.
class HttpResponse : public Ref {
public:
    /// Retains request.
    explicit HttpResponse(HttpRequest* answered) : request(answered) {}

    HttpRequest* getHttpRequest() const { return request.get(); }

    /// True when the transfer completed with a status from 200 to 299 and a body within the cap.
    bool isSucceed() const { return succeed; }
    void setSucceed(bool value) { succeed = value; }

    /// The HTTP status, or 0 when no response arrived (refused, timed out).
    long getResponseCode() const { return responseCode; }
    void setResponseCode(long value) { responseCode = value; }

    /// The body bytes received, also for an error status; empty when the transfer failed.
    const std::vector<char>& getResponseData() const { return data; }
    void setResponseData(std::vector<char> value) { data = std::move(value); }

    /// Why the request did not succeed; empty on success.
    const std::string& getErrorBuffer() const { return errorBuffer; }
    void setErrorBuffer(std::string value) { errorBuffer = std::move(value); }

private:
    RefPtr<HttpRequest> request;
    bool succeed = false;
    long responseCode = 0;
    std::vector<char> data;
    std::string errorBuffer;
};

} // namespace engine
