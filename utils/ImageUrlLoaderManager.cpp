#include "utils/ImageUrlLoaderManager.h"

#include <cassert>

ImageUrlLoaderManager* ImageUrlLoaderManager::getInstance() {
    static auto* instance = new ImageUrlLoaderManager();
    return instance;
}

bool ImageUrlLoaderManager::isLoading(const std::string& url) const {
    return listeners.contains(url);
}

void ImageUrlLoaderManager::pushListener(st_ImageUrlLoaderInfo info) {
    assert(info.callback && "pushListener needs a call-back");
    std::vector<st_ImageUrlLoaderInfo>& parties = listeners[info.url];
    parties.push_back(std::move(info));
}

void ImageUrlLoaderManager::imageLoadingComplete(engine::Texture* texture, const std::string& url) {
    auto found = listeners.find(url);
    if (found == listeners.end()) {
        return;
    }
    // A copy, so call-backs may add or withdraw parties; a withdrawn party's call-back is emptied
    // in the copy too, since its owner may be gone.
    std::vector<st_ImageUrlLoaderInfo> parties = found->second;
    notifying.push_back(&parties);
    for (st_ImageUrlLoaderInfo& party : parties) {
        // Moved out, so a party that withdraws itself from inside its call-back is not destroyed
        // while it runs.
        st_ImageUrlLoaderInfo::Callback callback = std::move(party.callback);
        if (callback) {
            callback(texture, url, party.tag);
        }
    }
    notifying.pop_back();
    listeners.erase(url);
}

void ImageUrlLoaderManager::imageLoadingFailed(const std::string& url) {
    listeners.erase(url);
}

void ImageUrlLoaderManager::registerDelegate(ImageUrlDelegate*) {}

void ImageUrlLoaderManager::unregisterDelegate(ImageUrlDelegate* delegate) {
    assert(delegate && "unregisterDelegate needs a delegate");
    // A URL left without parties stays listed while its download runs, so a new request joins that
    // download instead of starting a second one.
    for (auto& [url, parties] : listeners) {
        std::erase_if(parties,
                      [delegate](const st_ImageUrlLoaderInfo& info) { return info.delegate == delegate; });
    }
    for (std::vector<st_ImageUrlLoaderInfo>* parties : notifying) {
        for (st_ImageUrlLoaderInfo& party : *parties) {
            if (party.delegate == delegate) {
                party.callback = nullptr;
            }
        }
    }
}
