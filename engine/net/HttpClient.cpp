/*
 * Runs HTTP GETs on one worker thread with libcurl's multi interface. send() wraps the request in
 * a Transfer, puts it in incoming and wakes run(), which starts it, drives it and passes it to
 * complete(); that judges the result and posts a task that delivers it on the main thread.
 * Transfers that will not be delivered wait in orphans until a later send() or shutdown() destroys
 * them. One mutex covers the lists and the queue pointer; while the worker runs, the main thread
 * touches the multi handle only to wake it.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/net/HttpOutcome.h"
#include "engine/net/HttpRequest.h"
#include "engine/runtime/MainThreadQueue.h"

#include <cassert>
#include <cstdio>
#include <curl/curl.h>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr const char* kLogTag = "http";
constexpr long kMaxRedirects = 3;
// The worker sleeps this long when nothing happens; send and shutdown wake it at once.
constexpr int kIdlePollMilliseconds = 1000;

// Owned by the main thread, then by the worker while the transfer runs, then by the main thread
// again; it is destroyed only on the main thread because it holds a reference to the request.
struct Transfer : HttpOutcome {
    Transfer(HttpRequest* pending, const HttpTimeouts& limits)
        : request(pending), url(pending->getUrl()), maxBodyBytes(pending->getMaxBodyBytes()),
          followRedirects(pending->getFollowRedirects()), timeouts(limits) {
        pending->retain();
    }
    ~Transfer() { request->release(); }
    // libcurl holds the addresses of this object and of curlError, so a transfer must stay where
    // it is; only its unique_ptr moves.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    HttpRequest* request;
    // Copies, so the worker never reads the request while the main thread may change it.
    std::string url;
    size_t maxBodyBytes;
    bool followRedirects;
    HttpTimeouts timeouts;

    // Null until startTransfer and again after cleanup. complete() takes null to mean that the
    // transfer never started and that curlError holds the reason.
    CURL* easy = nullptr;
    bool overCap = false;
    char curlError[CURL_ERROR_SIZE] = {};
};

// Called on the worker for each piece of the body. With a cap of 65536 and 65000 bytes held, a
// piece of 1000 would make 66000, so none of it is stored and 0 is returned.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
        transfer->overCap = true;
        // Anything but bytes aborts the transfer.
        return bytes == 0 ? 1 : 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

CURL* startTransfer(Transfer& transfer) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect cannot lead to another scheme, such as file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, transfer.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer.timeouts.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.timeouts.total.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, transfer.timeouts.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(transfer.timeouts.lowSpeedTime.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.curlError);
    transfer.easy = easy;
    return easy;
}

void judge(Transfer& transfer, CURLcode result) {
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.responseCode);
    // Tested first: the abort in onBody also makes result a write error, whose text would hide the
    // real reason.
    if (transfer.overCap) {
        transfer.error = "body larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
        transfer.body.clear();
    } else if (result != CURLE_OK) {
        // libcurl does not fill the buffer for every failure, so an empty one falls back to the
        // general text for the code.
        transfer.error = transfer.curlError[0] ? transfer.curlError : curl_easy_strerror(result);
        transfer.body.clear();
    } else if (transfer.responseCode < 200 || transfer.responseCode > 299) {
        // The body stays, so the callback can read what the server said. A redirect that was not
        // followed, such as a 302, also ends here.
        transfer.error = "HTTP status " + std::to_string(transfer.responseCode);
    } else {
        transfer.succeed = true;
    }
}

} // namespace

struct HttpClient::Worker {
    /// Main thread only: makes the transfer handle and starts the thread; false when either fails.
    bool start();
    void run();
    void complete(std::unique_ptr<Transfer> transfer, CURLcode result);
    // Main thread only: destroys what the worker handed back.
    void releaseOrphans();

    // Guards incoming, orphans, queue, stopping and loggedNoQueue. multi is set before the thread
    // starts and cleared after it is joined, so it needs no lock.
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<std::unique_ptr<Transfer>> orphans;
    MainThreadQueue* queue = nullptr;
    bool stopping = false;
    bool loggedNoQueue = false;

    std::weak_ptr<HttpClient*> client;
    CURLM* multi = nullptr;
    std::thread thread;
};

bool HttpClient::Worker::start() {
    static std::once_flag globalInit;
    // Once per process, however many clients exist or workers are restarted.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    if (!multi) {
        warnLine(kLogTag, kLogHttpStart, "cannot start the HTTP worker: no transfer handle");
        return false;
    }
    // Still true after a shutdown(), which would make run() leave at once. No lock is needed
    // because no worker thread exists yet.
    stopping = false;
    try {
        thread = std::thread([this] { run(); });
    } catch (const std::system_error& error) {
        warnLine(kLogTag, kLogHttpStart, std::string("cannot start the HTTP worker: ") + error.what());
        // Undone so that the next send() can try again from the beginning.
        curl_multi_cleanup(multi);
        multi = nullptr;
        return false;
    }
    return true;
}

void HttpClient::Worker::run() {
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) {
                break;
            }
            // Taken in one swap, so send() never waits for the lock while libcurl works.
            arrived.swap(incoming);
        }
        for (auto& transfer : arrived) {
            if (CURL* easy = startTransfer(*transfer)) {
                curl_multi_add_handle(multi, easy);
                active.emplace(easy, std::move(transfer));
            } else {
                std::snprintf(transfer->curlError, sizeof transfer->curlError, "cannot create a transfer");
                complete(std::move(transfer), CURLE_FAILED_INIT);
            }
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // Result and handle are read before curl_multi_remove_handle, which makes message
            // invalid.
            CURLcode result = message->data.result;
            auto found = active.find(message->easy_handle);
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            active.erase(found);
            curl_multi_remove_handle(multi, transfer->easy);
            complete(std::move(transfer), result);
        }
        // Returns early on socket activity, a libcurl timer or a wakeup. A wakeup sent before this
        // call counts too, so a send() during the steps above is not left waiting.
        curl_multi_poll(multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }
    // Easy handles must leave the multi handle before shutdown() cleans it up. The transfers
    // themselves are handed over, as their requests may only be released on the main thread.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        transfer->easy = nullptr;
        orphans.push_back(std::move(transfer));
    }
}

// Runs on the worker, or on the main thread when send() could not start one.
void HttpClient::Worker::complete(std::unique_ptr<Transfer> transfer, CURLcode result) {
    if (transfer->easy) {
        judge(*transfer, result);
        curl_easy_cleanup(transfer->easy);
        transfer->easy = nullptr;
    } else {
        transfer->error = transfer->curlError;
    }
    // Held across post(), so once setCompletionQueue() returns, no post to the earlier queue is
    // still under way.
    std::lock_guard<std::mutex> lock(mutex);
    if (!queue) {
        orphans.push_back(std::move(transfer));
        return;
    }
    // The task is the transfer's only owner from here, so it dies on the main thread.
    std::shared_ptr<Transfer> owned(std::move(transfer));
    queue->post([owned = std::move(owned), client = client]() {
        if (auto alive = client.lock()) {
            deliverHttpOutcome(*alive, owned->request, owned->url, *owned);
        }
    });
}

void HttpClient::Worker::releaseOrphans() {
    // Declared before the lock and therefore destroyed after it: the requests are released with
    // the mutex free.
    std::vector<std::unique_ptr<Transfer>> dropped;
    std::lock_guard<std::mutex> lock(mutex);
    dropped.swap(orphans);
}

HttpClient::HttpClient() : worker(std::make_unique<Worker>()), liveness(std::make_shared<HttpClient*>(this)) {
    worker->client = liveness;
}

HttpClient::~HttpClient() {
    // The thread must be joined before worker is destroyed, since destroying a joinable
    // std::thread terminates the process.
    shutdown();
}

void HttpClient::setCompletionQueue(MainThreadQueue* queue) {
    std::lock_guard<std::mutex> lock(worker->mutex);
    worker->queue = queue;
}

void HttpClient::send(HttpRequest* request) {
    assert(request && "HttpClient::send needs a request");
    worker->releaseOrphans();
    auto transfer = std::make_unique<Transfer>(request, timeouts);
    {
        std::lock_guard<std::mutex> lock(worker->mutex);
        if (!worker->queue && !worker->loggedNoQueue) {
            worker->loggedNoQueue = true;
            warnLine(kLogTag, kLogHttpNoQueue, "no completion queue set; HTTP replies are dropped");
        }
    }
    // Not joinable before the first send() and after a shutdown(), so the worker starts on demand.
    if (!worker->thread.joinable() && !worker->start()) {
        // Completes as a failed transfer, so the callback still hears of it on the main thread.
        std::snprintf(transfer->curlError, sizeof transfer->curlError, "cannot start the HTTP worker");
        worker->complete(std::move(transfer), CURLE_FAILED_INIT);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(worker->mutex);
        worker->incoming.push_back(std::move(transfer));
    }
    // Comes after the push: a worker woken earlier could find incoming empty and sleep for up to
    // kIdlePollMilliseconds.
    curl_multi_wakeup(worker->multi);
}

void HttpClient::shutdown() {
    if (worker->thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(worker->mutex);
            worker->stopping = true;
        }
        curl_multi_wakeup(worker->multi);
        worker->thread.join();
        curl_multi_cleanup(worker->multi);
        worker->multi = nullptr;
        std::lock_guard<std::mutex> lock(worker->mutex);
        // Sent but never picked up by the worker. The lock ends with this block, because
        // releaseOrphans() takes the same mutex.
        for (auto& transfer : worker->incoming) {
            worker->orphans.push_back(std::move(transfer));
        }
        worker->incoming.clear();
    }
    worker->releaseOrphans();
}

} // namespace engine
