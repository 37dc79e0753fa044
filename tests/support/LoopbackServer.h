#pragma once

#include <httplib.h>

#include <string>
#include <thread>

/// An HTTP server on 127.0.0.1 and a free port, served from its own thread. Add the routes to
/// server() first, then start(); the destructor stops it if the test has not.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Where the routes go; not to be changed once started.
    httplib::Server& server() { return http; }
    /// Binds a free loopback port and returns once the server accepts; throws std::runtime_error
    /// when no port can be had or the server has not started within a few seconds.
    void start();
    /// Stops serving and joins the thread; does nothing when not running.
    void stop();
    int port() const { return boundPort; }
    /// "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path = "") const;

private:
    httplib::Server http;
    std::thread thread;
    int boundPort = 0;
};
