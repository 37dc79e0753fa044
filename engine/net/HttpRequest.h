#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class HttpClient;
class HttpResponse;

/// One HTTP request. Main thread only; HttpClient::send retains it until its completion has run.
class HttpRequest : public Ref {
public:
    enum class Type { GET };

    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

    /// A body longer than this makes the request fail (the ad reply is a few dozen bytes).
    static constexpr size_t kDefaultMaxBodyBytes = 64 * 1024;

    /// Starts with one reference, owned by the caller (release it after send).
    HttpRequest() = default;

    void setUrl(std::string value) { url = std::move(value); }
    const std::string& getUrl() const { return url; }

    void setRequestType(Type value) { type = value; }
    Type getRequestType() const { return type; }

    /// Runs on the main thread when the request completes, successfully or not.
    void setResponseCallback(ResponseCallback callback) { responseCallback = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return responseCallback; }

    void setMaxBodyBytes(size_t value) { maxBodyBytes = value; }
    size_t getMaxBodyBytes() const { return maxBodyBytes; }

    /// Whether a redirect is followed (up to three, to http or https); a redirect not followed makes
    /// the request fail with its 3xx status.
    void setFollowRedirects(bool value) { followRedirects = value; }
    bool getFollowRedirects() const { return followRedirects; }

    void setTag(std::string value) { tag = std::move(value); }
    const std::string& getTag() const { return tag; }

private:
    std::string url;
    Type type = Type::GET;
    ResponseCallback responseCallback;
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    bool followRedirects = true;
    std::string tag;
};

} // namespace engine
