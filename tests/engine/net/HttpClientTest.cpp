/*
 * Drives HttpClient over real loopback sockets and checks what the response callback sees: status,
 * body, error, tag and thread. The fixture owns a local server, a task queue and a client. A test
 * calls get(), whose callback fills an optional Reply, then waitFor(), which drains the queue
 * until that Reply is there. Callbacks are expected to run only from the queue, so a test thread
 * that does not call runPending() gets no answer. The exit test leaves the fixture aside and uses
 * the shared instance in a forked child.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/runtime/MainThreadQueue.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <netinet/in.h>
#include <optional>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr auto kReplyDeadline = 10s; // far above any reply on loopback

// Copies of what the callback was given, readable after it has returned. The code starts at -1 so
// that an untouched Reply differs from a failure without a status, which gives 0.
struct Reply {
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
};

// A loopback port that accepts connections (the kernel completes them) but never reads or answers.
class SilentPort {
public:
    SilentPort() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed sin_port asks the kernel for a free port; getsockname() below reads back
        // which one it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd, 8);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentPort() { close(fd); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    int fd = -1;
    int port = 0;
};

// A port nothing listens on: bound once to learn a free number, then closed.
int refusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // The number has been read by now, so the socket can go. With no listener behind the port, a
    // connect is refused at once instead of being left waiting.
    close(fd);
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so TearDown() has to take it out before the fixture is
        // destroyed.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
        httplib::Server& server = loopback.server();
        server.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"key\":\"k\"}", "application/json");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("oops", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(2 * 1024 * 1024, 'x'), "application/octet-stream");
        });
        // Every hop redirects to the next lower number, so /hops/3 needs three redirects to reach
        // "arrived" and /hops/4 needs four.
        server.Get(R"(/hops/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            int left = std::stoi(request.matches[1]);
            if (left == 0) {
                response.set_content("arrived", "text/plain");
            } else {
                response.set_redirect("/hops/" + std::to_string(left - 1));
            }
        });
        // Sends the first bytes of the body, then nothing until the test ends.
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // The length is announced as 100 but two bytes are sent, so the client goes on waiting
            // for the other 98.
            response.set_content_provider(100, "text/plain",
                                          [this](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset == 0) {
                                                  sink.write("ab", 2);
                                                  return true;
                                              }
                                              // The call after the first bytes parks a server
                                              // thread here until TearDown() sets stallReleased.
                                              // Returning false then ends the response unfinished.
                                              std::unique_lock<std::mutex> lock(stallMutex);
                                              stallEnded.wait(lock, [this] { return stallReleased; });
                                              return false;
                                          });
        });
        loopback.start();
        client.setCompletionQueue(&queue);
    }

    // The order matters: the client stops first so that no transfer is under way, then the stalled
    // handler is let go, because a server being stopped could otherwise wait for a handler that
    // never returns.
    void TearDown() override {
        client.shutdown();
        {
            // Setting the flag under the mutex closes the gap between a handler's check of it and
            // its sleep, so the notify below cannot be missed.
            std::lock_guard<std::mutex> lock(stallMutex);
            stallReleased = true;
        }
        stallEnded.notify_all();
        loopback.stop();
        setLogSink({});
    }

    std::string url(const std::string& path) const { return loopback.url(path); }

    // Sends a GET and drops the caller's reference at once, as the app does.
    void get(const std::string& target, std::optional<Reply>& into, size_t maxBodyBytes = 0,
             bool followRedirects = true) {
        auto* request = new HttpRequest();
        request->setFollowRedirects(followRedirects);
        request->setUrl(target);
        request->setRequestType(HttpRequest::Type::GET);
        // The target doubles as the tag, which lets a test tell which request a reply belongs to.
        request->setTag(target);
        // Zero leaves the request's default cap in place.
        if (maxBodyBytes > 0) {
            request->setMaxBodyBytes(maxBodyBytes);
        }
        // The optional is held by reference, so it must still exist whenever the queue can run
        // this callback.
        request->setResponseCallback([&into](HttpClient*, HttpResponse* response) {
            const auto& data = response->getResponseData();
            into = Reply{response->isSucceed(),
                         response->getResponseCode(),
                         std::string(data.begin(), data.end()),
                         response->getErrorBuffer(),
                         response->getHttpRequest()->getTag(),
                         std::this_thread::get_id()};
        });
        // send() has to come before release(): the client must hold the request by then, or
        // dropping this reference would destroy it before the reply.
        client.send(request);
        request->release();
    }

    // What the frame loop does: drain the queue until the reply is there or the deadline passes.
    bool waitFor(const std::optional<Reply>& reply) {
        // A steady clock keeps the wait the same length when the system time is changed.
        auto deadline = std::chrono::steady_clock::now() + kReplyDeadline;
        while (!reply && std::chrono::steady_clock::now() < deadline) {
            // The callback runs inside this call on the same thread, so the optional needs no
            // lock.
            queue.runPending();
            std::this_thread::yield();
        }
        // False after a timeout; the callers assert on it, which ends the test before an empty
        // optional is dereferenced.
        return reply.has_value();
    }

    LoopbackServer loopback;
    std::mutex stallMutex;
    std::condition_variable stallEnded;
    // Guarded by stallMutex. Once true it stays true, so a handler that comes late does not wait.
    bool stallReleased = false;
    // Declared before the client and therefore destroyed after it, since the client is given a
    // pointer to this queue.
    MainThreadQueue queue;
    HttpClient client;
    std::vector<std::string> logLines;
};

TEST_F(HttpClientTest, RepliesArriveOnTheMainThreadWithStatusBodyAndTag) {
    struct Case {
        const char* path;
        bool succeed;
        long code;
        const char* body;
    };
    // Error statuses count as failures yet still hand over their body. The last two rows mark the
    // redirect limit: three hops are followed to the end, while a fourth is not and the reply
    // carries that 302 with an empty body.
    const Case cases[] = {
        {"/ok", true, 200, "{\"key\":\"k\"}"}, {"/missing", false, 404, "not here"},
        {"/broken", false, 500, "oops"},       {"/hops/3", true, 200, "arrived"},
        {"/hops/4", false, 302, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        // A new optional for each case, so that waitFor() cannot be satisfied by the previous
        // reply.
        std::optional<Reply> reply;
        get(url(test.path), reply);
        ASSERT_TRUE(waitFor(reply));
        EXPECT_EQ(reply->succeed, test.succeed);
        EXPECT_EQ(reply->code, test.code);
        EXPECT_EQ(reply->body, test.body);
        // The error text is empty exactly when the request succeeded.
        EXPECT_EQ(reply->error.empty(), test.succeed) << reply->error;
        EXPECT_EQ(reply->tag, url(test.path)) << "the client kept the request the caller released";
        EXPECT_EQ(reply->thread, std::this_thread::get_id());
    }
}

// With following switched off, the first 302 is the final answer and its number goes into the
// error text. The same path would otherwise end at /hops/0.
TEST_F(HttpClientTest, ARedirectNotToBeFollowedFailsWithItsStatus) {
    std::optional<Reply> reply;
    get(url("/hops/1"), reply, 0, false);
    ASSERT_TRUE(waitFor(reply));
    EXPECT_FALSE(reply->succeed);
    EXPECT_EQ(reply->code, 302);
    EXPECT_EQ(reply->error, "HTTP status 302");
}

TEST_F(HttpClientTest, BodyOverTheCapFails) {
    struct Case {
        size_t maxBodyBytes;
        bool succeed;
    };
    // The cap is inclusive: the body has 2 * 1024 * 1024 = 2097152 bytes, so a cap of 2097151
    // fails and one of 2097152 passes.
    const Case cases[] = {
        {0, false}, // the default cap of 64 KiB
        {2 * 1024 * 1024 - 1, false},
        {2 * 1024 * 1024, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.maxBodyBytes);
        std::optional<Reply> reply;
        get(url("/big"), reply, test.maxBodyBytes);
        ASSERT_TRUE(waitFor(reply));
        EXPECT_EQ(reply->succeed, test.succeed) << reply->error;
        // A body over the cap is dropped whole; the part that did fit is not handed over.
        EXPECT_EQ(reply->body.size(), test.succeed ? 2u * 1024 * 1024 : 0u);
    }
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithoutAStatus) {
    std::optional<Reply> reply;
    get("http://127.0.0.1:" + std::to_string(refusedPort()) + "/ads", reply);
    ASSERT_TRUE(waitFor(reply));
    EXPECT_FALSE(reply->succeed);
    // No HTTP exchange took place, so there is no status to report and the code is 0.
    EXPECT_EQ(reply->code, 0);
    EXPECT_FALSE(reply->error.empty());
    // One failed request logs exactly one line. The assertion also protects the index below.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("failed"), std::string::npos) << logLines[0];
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    SilentPort silent;
    HttpTimeouts shortTimeouts;
    // Far shorter than the 10 s that waitFor() allows, so the failure seen is the client's own
    // timeout.
    shortTimeouts.total = 300ms;
    client.setTimeouts(shortTimeouts);
    std::optional<Reply> reply;
    get(silent.url(), reply);
    ASSERT_TRUE(waitFor(reply));
    EXPECT_FALSE(reply->succeed);
    EXPECT_EQ(reply->code, 0);
    // The first letter is left out so that either capitalisation matches.
    EXPECT_NE(reply->error.find("imed out"), std::string::npos) << reply->error;
}

TEST_F(HttpClientTest, TransferThatStallsMidBodyIsAbortedBelowTheLowSpeedLimit) {
    HttpTimeouts stallTimeouts;
    // The server sends "ab" and falls silent, so the transfer speed drops to nothing and this
    // period decides when it is given up.
    stallTimeouts.lowSpeedTime = 1s; // the shortest the transfer library measures
    client.setTimeouts(stallTimeouts);
    std::optional<Reply> reply;
    get(url("/stall"), reply);
    ASSERT_TRUE(waitFor(reply));
    EXPECT_FALSE(reply->succeed);
    EXPECT_EQ(reply->body, "") << "a cut-off body is not handed over";
    EXPECT_NE(reply->error.find("too slow"), std::string::npos) << reply->error;
}

TEST_F(HttpClientTest, ShutdownWithARequestInFlightDropsItAndTheClientStartsAgain) {
    SilentPort silent;
    std::optional<Reply> dropped;
    get(silent.url(), dropped);
    // Shutting down before the queue is drained covers a reply that was already posted as well as
    // a transfer still waiting.
    client.shutdown();
    queue.runPending();
    EXPECT_FALSE(dropped.has_value());

    // Sending after a shutdown has to work without any new setup. Waiting for this reply also
    // drains the queue again, which gives a late callback for the first request a chance to show
    // itself.
    std::optional<Reply> later;
    get(url("/ok"), later);
    ASSERT_TRUE(waitFor(later));
    EXPECT_TRUE(later->succeed);
    EXPECT_FALSE(dropped.has_value());
}

TEST_F(HttpClientTest, WorkerThatCannotStartAnswersWithAFailureOnTheMainThread) {
    // Threads asked for a stack larger than the address space cannot be made.
    constexpr size_t kImpossibleStackBytes = size_t{1} << 50;
    // A first reply has the server's threads all running; only the worker is then left to start.
    std::optional<Reply> first;
    get(url("/ok"), first);
    ASSERT_TRUE(waitFor(first));
    // Ends the worker that served the first reply, so the next send() has to create a thread.
    client.shutdown();
    pthread_attr_t usual;
    ASSERT_EQ(pthread_getattr_default_np(&usual), 0);
    pthread_attr_t impossible;
    ASSERT_EQ(pthread_getattr_default_np(&impossible), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&impossible, kImpossibleStackBytes), 0);
    // The default holds for the whole process and for each thread created without its own stack
    // size, so it stays in force just for the one send().
    ASSERT_EQ(pthread_setattr_default_np(&impossible), 0);
    std::optional<Reply> reply;
    get(url("/ok"), reply);
    // Put back right after get() returns, so the attempt to start the worker has to happen inside
    // send() for the test to see it fail.
    ASSERT_EQ(pthread_setattr_default_np(&usual), 0);
    pthread_attr_destroy(&impossible);
    pthread_attr_destroy(&usual);
    EXPECT_FALSE(reply.has_value()) << "the failure waits for the main thread's turn, as any reply";

    // A single run without waiting is enough, because the failure must already have been posted by
    // send().
    queue.runPending();
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->succeed);
    EXPECT_EQ(reply->code, 0);
    EXPECT_NE(reply->error.find("cannot start"), std::string::npos) << reply->error;
    EXPECT_EQ(reply->tag, url("/ok"));

    std::optional<Reply> later;
    get(url("/ok"), later);
    ASSERT_TRUE(waitFor(later));
    EXPECT_TRUE(later->succeed) << "the next request starts the worker";
}

TEST_F(HttpClientTest, ReplyPostedBeforeTheClientWentAwayIsNotDelivered) {
    std::optional<Reply> reply;
    {
        // The inner scope destroys the client while its reply may be on the way or already queued.
        // In either case the callback must not run afterwards.
        HttpClient shortLived;
        shortLived.setCompletionQueue(&queue);
        auto* request = new HttpRequest();
        request->setUrl(url("/ok"));
        // Just the presence of a Reply is checked, so a default one will do.
        request->setResponseCallback([&reply](HttpClient*, HttpResponse*) { reply = Reply{}; });
        shortLived.send(request);
        request->release();
    }
    queue.runPending();
    EXPECT_FALSE(reply.has_value());
}

TEST(HttpClientExitTest, ProcessExitWithARequestInFlightEndsCleanly) {
    SilentPort silent;
    // The exit happens in a child process, where its outcome can be read without ending the test
    // run.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MainThreadQueue queue;
        HttpClient::getInstance()->setCompletionQueue(&queue);
        auto* request = new HttpRequest();
        request->setUrl(silent.url());
        HttpClient::getInstance()->send(request);
        request->release();
        // Detaches the local queue while the request is still unanswered, so the exit below starts
        // with no queue set.
        HttpClient::getInstance()->setCompletionQueue(nullptr);
        // std::exit() runs static destructors and exit handlers, which _exit() would skip, and
        // does so with the request still in flight.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A crash during exit shows up as a signal, whose number is printed; a normal exit goes on to
    // the status check.
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
