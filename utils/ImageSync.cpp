/*
 * A sprite of a remote picture takes one of two paths in create. When RemoteImageCache holds the
 * URL, the texture is set at once and no request is made; otherwise the default picture goes up
 * and init passes the request to ImageUrlLoaderUtil, whose answer comes back through
 * onImageLoadComplete.
 */
#include "utils/ImageSync.h"

#include "utils/ImageUrlLoaderUtil.h"
#include "utils/RemoteImageCache.h"

namespace {

constexpr const char* kLoaderTag = "ImageSync";

} // namespace

ImageSync* ImageSync::create(const std::string& defaultPicture, const std::string& url,
                             const std::string& tag) {
    auto* sprite = new ImageSync(defaultPicture);
    if (engine::Texture* texture = RemoteImageCache::getInstance()->find(url)) {
        sprite->engine::Sprite::init();
        sprite->setTexture(texture);
        return engine::autoreleasedIf(sprite, true);
    }
    sprite->initWithFile(defaultPicture);
    return engine::autoreleasedIf(sprite, sprite->init(url, tag));
}

bool ImageSync::init(const std::string& url, const std::string& imageTag) {
    reloadImage(url, imageTag, false);
    return true;
}

void ImageSync::reloadImage(const std::string& url, const std::string& imageTag, bool showDefaultFirst) {
    if (showDefaultFirst) {
        reloadDefault();
    }
    // The lambda holds a bare this; passing this as the delegate too is what withdraws the request
    // when the sprite dies.
    ImageUrlLoaderUtil::createAsyncWithUrl(
        url, kLoaderTag,
        [this, imageTag](engine::Texture* texture, const std::string& loadedUrl,
                         const std::string& loaderTag) {
            onImageLoadComplete(texture, loadedUrl, loaderTag, imageTag);
        },
        this);
}

void ImageSync::reloadDefault() {
    setTexture(defaultPicture);
}

void ImageSync::onImageLoadComplete(engine::Texture* texture, const std::string& url, const std::string&,
                                    const std::string& imageTag) {
    setTexture(texture);
    // A cached picture completes inside reloadImage, so a call-back set after that call misses it.
    if (loadCallback) {
        loadCallback(url, imageTag);
    }
}
