#pragma once

#include <functional>
#include <string>

namespace engine {
class Texture;
} // namespace engine

class ImageUrlDelegate;

/// One party waiting for a remote picture.
struct st_ImageUrlLoaderInfo {
    using Callback =
        std::function<void(engine::Texture* texture, const std::string& url, const std::string& tag)>;

    /// The picture's URL, also its key in the texture cache.
    std::string url;
    /// The caller's label, passed back unchanged.
    std::string tag;
    Callback callback;
    /// The owner of the request, whose destruction withdraws it; not owned, may be null.
    ImageUrlDelegate* delegate = nullptr;
};
