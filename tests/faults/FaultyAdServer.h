#pragma once

#include <atomic>
#include <string>
#include <thread>

/// A raw TCP server on 127.0.0.1 and a free port that answers every HTTP request with one fault of
/// the outside world, for the ad-configuration request to run into.
class FaultyAdServer {
public:
    enum class Fault {
        CloseMidBody, // promises a body, sends part of it and closes the connection
        Stall,        // sends the head and a few bytes, then nothing until the server goes away
        Huge,         // sends a well-formed 10 MB body
    };
    static constexpr size_t kHugeBytes = 10 * 1024 * 1024;

    explicit FaultyAdServer(Fault fault);
    ~FaultyAdServer();
    FaultyAdServer(const FaultyAdServer&) = delete;
    FaultyAdServer& operator=(const FaultyAdServer&) = delete;

    /// "http://127.0.0.1:PORT".
    std::string url() const;
    /// Requests whose head was read so far.
    int requests() const { return requestCount.load(); }

private:
    void serve();
    void answer(int connection);
    bool waitReadable(int socket) const;

    Fault fault;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requestCount{0};
    std::thread thread;
};
