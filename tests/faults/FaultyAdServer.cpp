/*
 * Runs a small HTTP server on its own thread, one connection at a time, and gives each request the
 * reply that the chosen fault calls for. The constructor binds and listens before it starts the
 * thread, so url() is usable as soon as the object exists. The thread waits for a client, reads to
 * the end of the request head, counts the request and replies. Waits for input are short polls
 * that also look at the stopping flag, which lets the destructor join the thread before it closes
 * the listener.
 */
#include "FaultyAdServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kPollMilliseconds = 20; // how often the server looks whether it should stop

bool sendAll(int socket, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take just part of the bytes, so the next round goes on from there. MSG_NOSIGNAL
        // makes a write to a client that has hung up return an error instead of raising SIGPIPE,
        // which would end the test process.
        ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string head(size_t contentLength) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
           std::to_string(contentLength) + "\r\n\r\n";
}

} // namespace

FaultyAdServer::FaultyAdServer(Fault mode) : fault(mode) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();
    }
    port = ntohs(address.sin_port);
    thread = std::thread([this] { serve(); });
}

FaultyAdServer::~FaultyAdServer() {
    stopping = true;
    thread.join();
    ::close(listener);
}

std::string FaultyAdServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port);
}

bool FaultyAdServer::waitReadable(int socket) const {
    pollfd entry{socket, POLLIN, 0};
    while (!stopping) {
        if (::poll(&entry, 1, kPollMilliseconds) > 0) {
            return true;
        }
    }
    return false;
}

void FaultyAdServer::serve() {
    while (waitReadable(listener)) {
        int connection = ::accept(listener, nullptr, nullptr);
        if (connection >= 0) {
            answer(connection);
            ::close(connection);
        }
    }
}

void FaultyAdServer::answer(int connection) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!waitReadable(connection)) {
            return;
        }
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    ++requestCount;
    const std::string start = R"({"placement":"FAULT","type":9,"key":"FAULT")";
    switch (fault) {
    case Fault::CloseMidBody:
        // The head promises 100 bytes more than are sent, so the close in serve() cuts the body
        // short.
        sendAll(connection, head(start.size() + 100) + start);
        break;
    case Fault::Stall: {
        sendAll(connection, head(start.size() + 100) + start.substr(0, 5));
        pollfd entry{connection, POLLIN, 0};
        // Holds the connection until the client gives up (its end becomes readable) or the test ends.
        while (!stopping && ::poll(&entry, 1, kPollMilliseconds) == 0) {
        }
        break;
    }
    case Fault::Huge: {
        std::string body = start + R"(,"pad":")";
        // Leaves room for the two closing characters, so the body is exactly kHugeBytes long.
        body.append(kHugeBytes - body.size() - 2, 'x');
        body += "\"}";
        sendAll(connection, head(body.size()) + body);
        break;
    }
    }
}
