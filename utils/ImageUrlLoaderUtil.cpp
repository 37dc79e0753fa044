#include "utils/ImageUrlLoaderUtil.h"

#include <cassert>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "utils/ImageUrlLoaderManager.h"

namespace {

constexpr int kLogCached = 20;
constexpr int kLogJoined = 31;
constexpr int kLogNoResponse = 54;
constexpr int kLogNotSuccess = 63;
constexpr int kLogRefused = 70;

} // namespace

void ImageUrlLoaderUtil::createAsyncWithUrl(const std::string& url, const std::string& tag,
                                            st_ImageUrlLoaderInfo::Callback callback,
                                            ImageUrlDelegate* delegate) {
    assert(callback && "createAsyncWithUrl needs a call-back");
    if (engine::Texture* texture =
            engine::Director::getInstance()->getTextureCache()->getTextureForKey(url)) {
        callback(texture, url, tag);
        engine::logLine("", kLogCached, url + " isLoaded");
        return;
    }
    ImageUrlLoaderManager* manager = ImageUrlLoaderManager::getInstance();
    const bool loading = manager->isLoading(url);
    manager->pushListener({url, tag, std::move(callback), delegate});
    if (loading) {
        engine::logLine("", kLogJoined, url + " is loading");
        return;
    }
    // Holds its own first reference until the answer has been handled.
    auto* loader = new ImageUrlLoaderUtil(url);
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag(tag);
    request->setMaxBodyBytes(ImageDecoder::kMaxFileBytes);
    request->setResponseCallback([loader](engine::HttpClient* client, engine::HttpResponse* response) {
        loader->onHttpRequestCompleted(client, response);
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
    engine::Texture* texture = engine::Director::getInstance()->getTextureCache()->addImageFromPixels(
        url, image.width, image.height, std::move(image.pixels));
    ImageUrlLoaderManager::getInstance()->imageLoadingComplete(texture, url);
    release();
}

void ImageUrlLoaderUtil::fail() {
    ImageUrlLoaderManager::getInstance()->imageLoadingFailed(url);
    release();
}
