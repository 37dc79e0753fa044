#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "utils/ImageDecoder.h"
#include "utils/st_ImageUrlLoaderInfo.h"

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

/// Downloads remote pictures into the texture cache, keyed by URL (RemoteImageCache: apart from the
/// asset paths, within a byte budget), one download per URL at a time and at most kMostTransfers
/// at once, the others waiting their turn in the order asked. One loader receives the answer of one
/// download; it keeps itself alive until the answer has been handled. Main thread only.
class ImageUrlLoaderUtil : public engine::Node {
public:
    static constexpr int kMostTransfers = 4;

    /// Runs callback with the texture of url: before returning when the cache holds url, else when
    /// the download (started now, queued, or already under way) has completed. A download that
    /// fails, or whose bytes are not an acceptable PNG or JPEG, is logged and calls nobody; the
    /// next request for url tries again. A url that is not http:// or https://, or that holds a
    /// NUL byte, is refused with a log line and calls nobody. delegate, when given, withdraws the
    /// request by its destruction; without one, callback must stay valid until the picture arrives.
    static void createAsyncWithUrl(const std::string& url, const std::string& tag,
                                   st_ImageUrlLoaderInfo::Callback callback, ImageUrlDelegate* delegate);

    /// Handles the answer of this loader's download: the bytes are decoded on the decoder's thread
    /// and the picture is cached and handed out on a later frame.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    const char* getTypeName() const override { return "ImageUrlLoaderUtil"; }

private:
    ImageUrlLoaderUtil(std::string address, std::string requestTag)
        : url(std::move(address)), tag(std::move(requestTag)) {}

    /// Starts this loader's download now, or queues it behind kMostTransfers running ones.
    void startOrQueue();
    void send();
    void onImageDecoded(ImageDecoder::Image image);
    /// Forgets the waiting parties and ends this loader.
    void fail();
    /// Ends this loader's transfer, starts the next one waiting, and releases this loader.
    void finish();

    std::string url;
    std::string tag;
};
