// HttpClient for the browser: each GET is an emscripten fetch (an XMLHttpRequest), so redirects,
// certificates and host names are the browser's business. Its callbacks already run on the main
// thread; their completions still go through the queue, so handlers run in step 1 of a frame as on
// the desktop. The total timeout applies; the connect and low-speed limits have no browser form.
// The body cap is kept while the body comes: a transfer whose Content-Length, or whose bytes so far,
// pass it is aborted at once, before the page's memory or the wasm heap holds the rest.
// What it shares with the desktop client is in engine/net/HttpClientShared.cpp.
#include "engine/net/HttpClient.h"

#include <cassert>
#include <cstdio>
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpOutcome.h"
#include "engine/net/HttpRequest.h"
#include "engine/runtime/MainThreadQueue.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "http";
constexpr long kFirstSuccessStatus = 200;
constexpr long kLastSuccessStatus = 299;

struct Outcome : HttpOutcome {
    RefPtr<HttpRequest> request;
    std::string url;
};

// emscripten_fetch_close() of this emscripten forgets the XMLHttpRequest of a fetch in flight
// without stopping it, which would go on downloading and then write into the freed fetch.
EM_JS(void, abortTransfer, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) {
        xhr.abort();
    }
});

/// Stops a fetch in flight and frees it; its handlers are not called for it any more.
void abortAndClose(emscripten_fetch_t* fetch) {
    abortTransfer(fetch->id);
    emscripten_fetch_close(fetch);
}

} // namespace

struct HttpClient::Worker {
    static void onSuccess(emscripten_fetch_t* fetch);
    static void onError(emscripten_fetch_t* fetch);
    static void onProgress(emscripten_fetch_t* fetch);
    void finish(emscripten_fetch_t* fetch, bool transferred);
    void complete(Outcome outcome);

    MainThreadQueue* queue = nullptr;
    bool loggedNoQueue = false;
    std::weak_ptr<HttpClient*> client;
    std::unordered_map<emscripten_fetch_t*, Outcome> active;
    // The request being started: a fetch that fails inside emscripten_fetch calls back before its
    // handle is known.
    Outcome* starting = nullptr;
};

void HttpClient::Worker::onSuccess(emscripten_fetch_t* fetch) {
    static_cast<Worker*>(fetch->userData)->finish(fetch, true);
}

void HttpClient::Worker::onError(emscripten_fetch_t* fetch) {
    static_cast<Worker*>(fetch->userData)->finish(fetch, false);
}

void HttpClient::Worker::onProgress(emscripten_fetch_t* fetch) {
    auto* worker = static_cast<Worker*>(fetch->userData);
    auto found = worker->active.find(fetch);
    if (found == worker->active.end()) {
        return;
    }
    const size_t maxBodyBytes = found->second.request->getMaxBodyBytes();
    // totalBytes: the Content-Length, when the reply gives one; dataOffset + numBytes: what came.
    if (fetch->totalBytes <= maxBodyBytes && fetch->dataOffset + fetch->numBytes <= maxBodyBytes) {
        return;
    }
    Outcome outcome = std::move(found->second);
    worker->active.erase(found);
    outcome.responseCode = fetch->status;
    outcome.error = "body larger than " + std::to_string(maxBodyBytes) + " bytes";
    abortAndClose(fetch);
    worker->complete(std::move(outcome));
}

void HttpClient::Worker::finish(emscripten_fetch_t* fetch, bool transferred) {
    Outcome outcome;
    if (auto found = active.find(fetch); found != active.end()) {
        outcome = std::move(found->second);
        active.erase(found);
    } else if (starting) {
        outcome = std::move(*starting);
        starting = nullptr;
    } else {
        // Dropped by shutdown(), which closes it.
        return;
    }
    outcome.responseCode = fetch->status;
    const size_t maxBodyBytes = outcome.request->getMaxBodyBytes();
    if (!transferred) {
        outcome.error = fetch->status == 0 ? "no connection, or the request timed out"
                                           : "HTTP status " + std::to_string(fetch->status);
    } else if (fetch->numBytes > maxBodyBytes) {
        outcome.error = "body larger than " + std::to_string(maxBodyBytes) + " bytes";
    } else if (fetch->status < kFirstSuccessStatus || fetch->status > kLastSuccessStatus) {
        outcome.error = "HTTP status " + std::to_string(fetch->status);
        outcome.body.assign(fetch->data, fetch->data + fetch->numBytes);
    } else {
        outcome.succeed = true;
        outcome.body.assign(fetch->data, fetch->data + fetch->numBytes);
    }
    emscripten_fetch_close(fetch);
    complete(std::move(outcome));
}

void HttpClient::Worker::complete(Outcome outcome) {
    if (!queue) {
        return;
    }
    auto owned = std::make_shared<Outcome>(std::move(outcome));
    queue->post([owned, client = client]() {
        if (auto alive = client.lock()) {
            deliverHttpOutcome(*alive, owned->request.get(), owned->url, *owned);
        }
    });
}

HttpClient::HttpClient() : worker(std::make_unique<Worker>()), liveness(std::make_shared<HttpClient*>(this)) {
    worker->client = liveness;
}

HttpClient::~HttpClient() {
    shutdown();
}

void HttpClient::setCompletionQueue(MainThreadQueue* queue) {
    worker->queue = queue;
}

void HttpClient::send(HttpRequest* request) {
    assert(request && "HttpClient::send needs a request");
    if (!worker->queue && !worker->loggedNoQueue) {
        worker->loggedNoQueue = true;
        warnLine(kLogTag, kLogHttpNoQueue, "no completion queue set; HTTP replies are dropped");
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::snprintf(attributes.requestMethod, sizeof attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(timeouts.total.count());
    attributes.userData = worker.get();
    attributes.onsuccess = Worker::onSuccess;
    attributes.onerror = Worker::onError;
    attributes.onprogress = Worker::onProgress;
    Outcome outcome;
    outcome.request = request;
    outcome.url = request->getUrl();
    worker->starting = &outcome;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, outcome.url.c_str());
    if (!worker->starting) {
        return; // it completed (and was closed) inside emscripten_fetch
    }
    worker->starting = nullptr;
    if (!fetch) {
        outcome.error = "the browser refused the request";
        worker->complete(std::move(outcome));
        return;
    }
    worker->active.emplace(fetch, std::move(outcome));
}

void HttpClient::shutdown() {
    std::unordered_map<emscripten_fetch_t*, Outcome> dropped;
    dropped.swap(worker->active);
    // Closing a fetch in flight calls its error handler, which finds it gone and does nothing.
    for (auto& [fetch, outcome] : dropped) {
        abortAndClose(fetch);
    }
}

} // namespace engine
