#pragma once

#include <functional>
#include <string>

#include "engine/scene/Sprite.h"
#include "utils/ImageUrlDelegate.h"

/// A sprite of a remote picture: it shows a local default picture until the picture at its URL
/// has arrived, then the remote one. Destroying it withdraws its waiting requests.
class ImageSync : public engine::Sprite, public ImageUrlDelegate {
public:
    using LoadCallback = std::function<void(const std::string& url, const std::string& tag)>;

    /// Shows the picture of url at once when the texture cache holds it (and asks for nothing);
    /// otherwise shows defaultPicture (an asset path) and requests url.
    static ImageSync* create(const std::string& defaultPicture, const std::string& url,
                             const std::string& tag);

    using engine::Sprite::init;
    /// Requests url, keeping the current picture until it arrives; returns true.
    bool init(const std::string& url, const std::string& tag);
    /// Requests url, first showing the default picture when showDefaultFirst.
    void reloadImage(const std::string& url, const std::string& tag, bool showDefaultFirst);
    void reloadDefault();
    /// Runs after a requested picture has been set, with its url and the tag of the request.
    void setFuncCallback(LoadCallback callback) { loadCallback = std::move(callback); }
    /// Shows texture, then runs the load call-back with url and tag.
    void onImageLoadComplete(engine::Texture* texture, const std::string& url, const std::string& loaderTag,
                             const std::string& tag);

    const char* getTypeName() const override { return "ImageSync"; }

private:
    explicit ImageSync(std::string fallback) : defaultPicture(std::move(fallback)) {}

    LoadCallback loadCallback;
    std::string defaultPicture;
};
