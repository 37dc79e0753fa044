/*
 * Fetches pictures by URL and hands each texture to the parties that asked for it. A request is
 * answered from RemoteImageCache, joins a download already listed in ImageUrlLoaderManager, or
 * gets a new loader that sends the HTTP request, has the answer decoded and caches the result.
 * Success and failure both end in finish, which passes the transfer slot on and drops the loader's
 * own reference. The slot count and the queue are shared without a lock, so everything but the
 * decoding belongs on the main thread.
 */
#include "utils/ImageUrlLoaderUtil.h"

#include <cassert>
#include <cctype>
#include <deque>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/runtime/TextureCache.h"
#include "utils/ImageUrlLoaderManager.h"
#include "utils/RemoteImageCache.h"

namespace {

constexpr int kLogCached = 20;
constexpr int kLogJoined = 31;
constexpr int kLogNoResponse = 54;
constexpr int kLogNotSuccess = 63;
constexpr int kLogRefused = 70;
constexpr int kLogRefusedUrl = 71;

// The transfers running and the loaders waiting for one, in the order asked.
int running = 0;
std::deque<ImageUrlLoaderUtil*>& waiting() {
    static auto* queue = new std::deque<ImageUrlLoaderUtil*>();
    return *queue;
}

/// Whether url names a picture on a web server: http:// or https://, and no NUL that the
/// transfer would cut the address at while the cache keeps the whole of it.
bool isWebAddress(const std::string& url) {
    if (url.find('\0') != std::string::npos) {
        return false;
    }
    const size_t colon = url.find("://");
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char above 127 can give.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}

} // namespace

void ImageUrlLoaderUtil::createAsyncWithUrl(const std::string& url, const std::string& tag,
                                            st_ImageUrlLoaderInfo::Callback callback,
                                            ImageUrlDelegate* delegate) {
    assert(callback && "createAsyncWithUrl needs a call-back");
    if (!isWebAddress(url)) {
        engine::warnLine("", kLogRefusedUrl,
                         engine::escapeForLog(url) + " refused: not an http:// or https:// address");
        return;
    }
    if (engine::Texture* texture = RemoteImageCache::getInstance()->find(url)) {
        callback(texture, url, tag);
        engine::logLine("", kLogCached, url + " isLoaded");
        return;
    }
    ImageUrlLoaderManager* manager = ImageUrlLoaderManager::getInstance();
    // Asked before pushListener, which lists the URL: asked afterwards, it would be true for the
    // first request too and no download would start.
    const bool loading = manager->isLoading(url);
    manager->pushListener({url, tag, std::move(callback), delegate});
    if (loading) {
        engine::logLine("", kLogJoined, url + " is loading");
        return;
    }
    // Holds its own first reference until the answer has been handled.
    (new ImageUrlLoaderUtil(url, tag))->startOrQueue();
}

void ImageUrlLoaderUtil::startOrQueue() {
    // A reset drops the replies in flight (HttpClient::shutdown): their transfers are over, and the
    // ones waiting never start.
    static const bool resetsWithTheEngine = [] {
        engine::Director::getInstance()->addResetHandler([] {
            running = 0;
            for (ImageUrlLoaderUtil* loader : waiting()) {
                ImageUrlLoaderManager::getInstance()->imageLoadingFailed(loader->url);
                // Drops the reference that finish would have dropped, since a loader cleared from
                // the queue never gets there.
                loader->release();
            }
            waiting().clear();
        });
        return true;
    }();
    (void)resetsWithTheEngine;
    if (running >= kMostTransfers) {
        waiting().push_back(this);
        return;
    }
    send();
}

void ImageUrlLoaderUtil::send() {
    ++running;
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag(tag);
    request->setMaxBodyBytes(ImageDecoder::kMaxFileBytes);
    // The bare this stays valid because the loader keeps its first reference until finish.
    request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void ImageUrlLoaderUtil::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) {
        engine::logLine("", kLogNoResponse, "response NULL");
        fail();
        return;
    }
    if (!response->isSucceed()) {
        engine::logLine("", kLogNotSuccess, "response is not success");
        fail();
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    // The slot stays taken while the picture is decoded, as finish runs only afterwards, so
    // kMostTransfers limits the decodes waiting as well as the downloads.
    ImageDecoder::decodeAsync(response->getResponseData(), director->getTextureCache()->getMaxImageSide(),
                              director->getMainThreadQueue(),
                              [this](ImageDecoder::Image image) { onImageDecoded(std::move(image)); });
}

void ImageUrlLoaderUtil::onImageDecoded(ImageDecoder::Image image) {
    if (!image.ok()) {
        engine::warnLine("", kLogRefused, url + " refused: " + image.error);
        fail();
        return;
    }
    // Cached before the parties are called: a call-back that asks for the same URL is then
    // answered from the cache. Otherwise it would join a list that imageLoadingComplete erases
    // without calling the newcomer.
    engine::Texture* texture =
        RemoteImageCache::getInstance()->add(url, image.width, image.height, std::move(image.pixels));
    ImageUrlLoaderManager::getInstance()->imageLoadingComplete(texture, url);
    finish();
}

void ImageUrlLoaderUtil::fail() {
    ImageUrlLoaderManager::getInstance()->imageLoadingFailed(url);
    finish();
}

void ImageUrlLoaderUtil::finish() {
    // The slot is freed before the next loader's send takes it again, so with a queue the count
    // goes from 4 to 3 and back to 4.
    --running;
    if (!waiting().empty()) {
        ImageUrlLoaderUtil* next = waiting().front();
        waiting().pop_front();
        next->send();
    }
    // Comes last because it may destroy this loader.
    release();
}
