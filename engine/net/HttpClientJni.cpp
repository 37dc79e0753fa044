// HttpClient for the phone: each GET runs in java.net.HttpURLConnection on the worker thread of the
// host's HTTP class (Jni::kHostHttpClass), under the libcurl client's rules: its timeouts, the body
// cap, redirects only where the request follows them (three at most, http and https only), and a
// failure delivered as a failure. The host hands the outcome back through the native below, on its
// worker thread; the completion is posted to the queue, so handlers run on the main thread as on
// the desktop. What it shares with the other clients is in HttpClientShared.cpp.
#include "engine/net/HttpClient.h"

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/host/Jni.h"
#include "engine/net/HttpOutcome.h"
#include "engine/net/HttpRequest.h"
#include "engine/runtime/MainThreadQueue.h"

#include <cassert>
#include <climits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr const char* kLogTag = "http";
constexpr int kMaxRedirects = 3;
constexpr long kFirstSuccessStatus = 200;
constexpr long kLastSuccessStatus = 299;
// HostHttp.get(id, url, connectMillis, totalMillis, stallMillis, maxBodyBytes, maxRedirects).
constexpr const char* kGetMethod = "get";
constexpr const char* kGetSignature = "(JLjava/lang/String;IIIII)Z";

// Owned by the client's table while the host works on it, then by the task posted to the queue; it
// is destroyed only on the main thread because it holds a reference to the request.
struct Transfer : HttpOutcome {
    RefPtr<HttpRequest> request;
    std::string url;
    size_t maxBodyBytes = 0;
};

jint clampToJint(long long value) {
    return static_cast<jint>(value < 0 ? 0 : value > INT_MAX ? INT_MAX : value);
}

// The client's state, which the host's completions reach through liveTable.
struct Table {
    /// With mutex held.
    void complete(std::unique_ptr<Transfer> transfer);

    std::mutex mutex;
    std::unordered_map<jlong, std::unique_ptr<Transfer>> active;
    // Completions that found no queue, destroyed on the main thread by the next send().
    std::vector<std::unique_ptr<Transfer>> orphans;
    MainThreadQueue* queue = nullptr;
    bool loggedNoQueue = false;
    jlong nextId = 1;
    std::weak_ptr<HttpClient*> client;
};

void Table::complete(std::unique_ptr<Transfer> transfer) {
    if (!queue) {
        orphans.push_back(std::move(transfer));
        return;
    }
    // The task is the transfer's only owner from here, so it dies on the main thread.
    std::shared_ptr<Transfer> owned(std::move(transfer));
    queue->post([owned = std::move(owned), client = client]() {
        if (auto alive = client.lock()) {
            deliverHttpOutcome(*alive, owned->request.get(), owned->url, *owned);
        }
    });
}

// The table the host's completions go to; null once the client is gone. The mutex is never
// destroyed, so a completion that comes while the process exits still finds it.
std::mutex& liveTableMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}
Table* liveTable = nullptr;

} // namespace

struct HttpClient::Worker : Table {};

HttpClient::HttpClient() : worker(std::make_unique<Worker>()), liveness(std::make_shared<HttpClient*>(this)) {
    worker->client = liveness;
    std::lock_guard<std::mutex> lock(liveTableMutex());
    liveTable = worker.get();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(liveTableMutex());
        liveTable = nullptr;
    }
    shutdown();
}

void HttpClient::setCompletionQueue(MainThreadQueue* queue) {
    std::lock_guard<std::mutex> lock(worker->mutex);
    worker->queue = queue;
}

void HttpClient::send(HttpRequest* request) {
    assert(request && "HttpClient::send needs a request");
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->url = request->getUrl();
    transfer->maxBodyBytes = request->getMaxBodyBytes();
    const jint maxRedirects = request->getFollowRedirects() ? kMaxRedirects : 0;
    std::vector<std::unique_ptr<Transfer>> orphans;
    jlong id = 0;
    {
        std::lock_guard<std::mutex> lock(worker->mutex);
        orphans.swap(worker->orphans);
        if (!worker->queue && !worker->loggedNoQueue) {
            worker->loggedNoQueue = true;
            warnLine(kLogTag, kLogHttpNoQueue, "no completion queue set; HTTP replies are dropped");
        }
        id = worker->nextId++;
    }
    JNIEnv* env = Jni::environment();
    jclass host = env ? Jni::hostClass(env, Jni::kHostHttpClass) : nullptr;
    jmethodID get = host ? env->GetStaticMethodID(host, kGetMethod, kGetSignature) : nullptr;
    if (env && !get) {
        env->ExceptionClear();
    }
    jstring url = get ? Jni::newString(env, transfer->url) : nullptr;
    const jint maxBodyBytes = clampToJint(static_cast<long long>(transfer->maxBodyBytes));
    {
        // In the table before the host has it: its completion may come before the call returns.
        std::lock_guard<std::mutex> lock(worker->mutex);
        worker->active.emplace(id, std::move(transfer));
    }
    bool started = false;
    if (url) {
        started = env->CallStaticBooleanMethod(
                      host, get, id, url, clampToJint(timeouts.connect.count()),
                      clampToJint(timeouts.total.count()),
                      clampToJint(std::chrono::milliseconds(timeouts.lowSpeedTime).count()), maxBodyBytes,
                      maxRedirects) == JNI_TRUE;
        started = !Jni::clearException(env, "HostHttp.get") && started;
        env->DeleteLocalRef(url);
    }
    if (started) {
        return;
    }
    // Completes as a failed transfer, so the callback still hears of it on the main thread.
    std::lock_guard<std::mutex> lock(worker->mutex);
    if (auto found = worker->active.find(id); found != worker->active.end()) {
        std::unique_ptr<Transfer> refused = std::move(found->second);
        worker->active.erase(found);
        refused->error =
            url ? "the host's HTTP worker did not take the request" : "no HTTP worker in the host";
        worker->complete(std::move(refused));
    }
}

void HttpClient::shutdown() {
    std::unordered_map<jlong, std::unique_ptr<Transfer>> dropped;
    {
        std::lock_guard<std::mutex> lock(worker->mutex);
        dropped.swap(worker->active);
    }
    // The host finishes what it has within its timeouts; the completions find no transfer and are
    // ignored.
}

} // namespace engine

/// The host's worker thread: the outcome of transfer id. status is the HTTP status, 0 when no
/// response came; body the bytes received (null when the transfer failed); error why the transfer
/// failed (null when a response came whole).
extern "C" JNIEXPORT void JNICALL Java_org_minigames_host_HostHttp_nativeComplete(JNIEnv* env, jclass,
                                                                                  jlong id, jint status,
                                                                                  jbyteArray body,
                                                                                  jstring error) {
    using engine::Transfer;
    std::lock_guard<std::mutex> live(engine::liveTableMutex());
    engine::Table* worker = engine::liveTable;
    if (!worker) {
        return;
    }
    std::unique_ptr<Transfer> transfer;
    {
        std::lock_guard<std::mutex> lock(worker->mutex);
        auto found = worker->active.find(id);
        if (found == worker->active.end()) {
            return; // dropped by shutdown()
        }
        transfer = std::move(found->second);
        worker->active.erase(found);
    }
    transfer->responseCode = status;
    if (error) {
        transfer->error = engine::Jni::toUtf8(env, error);
    } else if (body && static_cast<size_t>(env->GetArrayLength(body)) > transfer->maxBodyBytes) {
        transfer->error = "body larger than " + std::to_string(transfer->maxBodyBytes) + " bytes";
    } else {
        const jsize length = body ? env->GetArrayLength(body) : 0;
        transfer->body.resize(static_cast<size_t>(length));
        if (length > 0) {
            env->GetByteArrayRegion(body, 0, length, reinterpret_cast<jbyte*>(transfer->body.data()));
        }
        if (status < engine::kFirstSuccessStatus || status > engine::kLastSuccessStatus) {
            transfer->error = "HTTP status " + std::to_string(status);
        } else {
            transfer->succeed = true;
        }
    }
    std::lock_guard<std::mutex> lock(worker->mutex);
    worker->complete(std::move(transfer));
}
