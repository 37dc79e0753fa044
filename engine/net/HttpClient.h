#pragma once

#include <chrono>
#include <memory>

namespace engine {

class HttpRequest;
class MainThreadQueue;

/// Limits of every transfer; a transfer that exceeds one fails.
struct HttpTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds total{15000};
    /// Abort when fewer than lowSpeedBytesPerSecond arrive for lowSpeedTime (whole seconds).
    long lowSpeedBytesPerSecond = 1;
    std::chrono::seconds lowSpeedTime{5};
};

/// Asynchronous HTTP GET on one worker thread. send() and everything else are main-thread calls;
/// completions are posted to the completion queue and run when the main thread drains it.
/// Redirects are followed up to 3 times; https peers and host names are verified.
class HttpClient {
public:
    /// The process-wide client, shut down at exit.
    static HttpClient* getInstance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Where completions go (the Director's queue). The queue must outlive the client or be unset
    /// here (nullptr) before it goes; completions that find no queue are dropped with a log line.
    void setCompletionQueue(MainThreadQueue* queue);

    /// Applies to requests sent afterwards.
    void setTimeouts(const HttpTimeouts& timeouts);
    const HttpTimeouts& getTimeouts() const { return timeouts; }

    /// Retains request until its callback has run (or it is dropped by shutdown) and starts it. When
    /// the worker cannot start, the request completes as a failure, through the queue like any reply.
    void send(HttpRequest* request);

    /// Aborts the transfers in flight and stops the worker; their callbacks never run. A later send()
    /// starts the worker again. Completions already posted still run if this client still exists.
    void shutdown();

private:
    struct Worker;

    HttpTimeouts timeouts;
    std::unique_ptr<Worker> worker;
    // Completions hold a weak reference, so one that runs after the client is gone does nothing.
    std::shared_ptr<HttpClient*> liveness;
};

} // namespace engine
