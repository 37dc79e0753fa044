#pragma once

#include <map>
#include <string>
#include <vector>

#include "utils/st_ImageUrlLoaderInfo.h"

/// Per URL, the parties waiting for a download under way. A URL is listed exactly while its
/// download is pending. Main thread only; one instance for the whole run.
class ImageUrlLoaderManager {
public:
    static ImageUrlLoaderManager* getInstance();

    ImageUrlLoaderManager(const ImageUrlLoaderManager&) = delete;
    ImageUrlLoaderManager& operator=(const ImageUrlLoaderManager&) = delete;

    bool isLoading(const std::string& url) const;
    /// Appends the party to the list of its URL, which it creates when needed.
    void pushListener(st_ImageUrlLoaderInfo info);
    /// Calls every party waiting for url, in the order they asked, then forgets url. A party
    /// withdrawn by an earlier call-back is not called.
    void imageLoadingComplete(engine::Texture* texture, const std::string& url);
    /// Forgets url and its parties without calling them, so the next request downloads again.
    void imageLoadingFailed(const std::string& url);

    /// Keeps no record: unregisterDelegate looks through the waiting parties.
    void registerDelegate(ImageUrlDelegate* delegate);
    /// Withdraws every waiting party of delegate, also from a notification in progress.
    void unregisterDelegate(ImageUrlDelegate* delegate);

private:
    ImageUrlLoaderManager() = default;

    std::map<std::string, std::vector<st_ImageUrlLoaderInfo>> listeners;
    /// The parties of the notifications running now, so that a withdrawal reaches them too.
    std::vector<std::vector<st_ImageUrlLoaderInfo>*> notifying;
};
