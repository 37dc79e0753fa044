/*
 * Drives the picture loader end to end against a local HTTP server: a request goes out, the bytes
 * are decoded on another thread, and the texture comes back to the main thread while frames are
 * stepped. A test registers a reply, asks for its URL, waits in awaitDone() and then compares the
 * recorded answers, the cache and the server's request counts. Those counts are what proves that
 * requests were shared, answered from the cache or refused. The last tests put ImageSync sprites
 * on top of the same downloads and destroy them at awkward moments.
 */
#include "utils/ImageUrlLoaderUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PictureServer.h"
#include "TestPictures.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/runtime/Texture.h"
#include "engine/runtime/TextureCache.h"
#include "tests/support/BlankPng.h"
#include "tests/support/EngineFixture.h"
#include "utils/ImageSync.h"
#include "utils/ImageUrlLoaderManager.h"
#include "utils/RemoteImageCache.h"

namespace {

using engine::Director;
using engine::RefPtr;
using engine::Texture;

constexpr const char* kDefaultPicture = "loading.png";

// One call of a loader call back. Textures are compared by address, so two equal answers carry the
// very same texture object, not merely the same pixels.
struct Answer {
    Texture* texture;
    std::string url;
    std::string tag;

    bool operator==(const Answer&) const = default;
};

class ImageUrlLoaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Texture keys are URLs, and a port can come round again in a later test.
        Director::getInstance()->getTextureCache()->removeAllTextures();
        server.serve("/red.png", 200, TestPictures::png(12, 7, 255, 0, 0));
        url = server.url("/red.png");
    }

    // The call back keeps a reference to the vector, so the vector has to outlive every request
    // that was given this recorder.
    st_ImageUrlLoaderInfo::Callback recorder(std::vector<Answer>& into) {
        return [&into](Texture* texture, const std::string& answeredUrl, const std::string& tag) {
            into.push_back({texture, answeredUrl, tag});
        };
    }

    bool loading(const std::string& which) const {
        return ImageUrlLoaderManager::getInstance()->isLoading(which);
    }
    // Looks among the downloaded pictures only and starts nothing; null means that the URL is not
    // cached.
    Texture* cached(const std::string& which) const {
        return Director::getInstance()->getTextureCache()->getImageFromPixels(which);
    }

    /// Steps frames until the downloads of which have been handled: the answer travels through the
    /// server, the HTTP worker and the decoder's thread, so it comes after some real time.
    void awaitDone(const std::string& which) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A URL that is not loading ends the loop before the first step, so waiting for a cached
        // or refused one costs nothing.
        while (loading(which)) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << which << " was never answered";
            // The step lets the main thread handle what has arrived, and the short sleep gives the
            // server and the worker threads real time to get on.
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Downloads url once, so that it is cached.
    void download(const std::string& which) {
        std::vector<Answer> ignored;
        ImageUrlLoaderUtil::createAsyncWithUrl(which, "warm", recorder(ignored), nullptr);
        awaitDone(which);
        ASSERT_NE(cached(which), nullptr);
    }

    PictureServer server;
    std::string url;
    std::vector<Answer> answers;
};

TEST_F(ImageUrlLoaderTest, TwoRequestsBeforeTheAnswerShareOneDownload) {
    ImageUrlLoaderUtil::createAsyncWithUrl(url, "first", recorder(answers), nullptr);
    ImageUrlLoaderUtil::createAsyncWithUrl(url, "second", recorder(answers), nullptr);
    // The second call is the one logged here: it finds the URL already loading and joins that
    // download.
    EXPECT_TRUE(logContains("-31: " + url + " is loading"));

    awaitDone(url);

    Texture* texture = cached(url);
    ASSERT_NE(texture, nullptr);
    // Both parties get the same texture, in the order in which they asked.
    EXPECT_EQ(answers, (std::vector<Answer>{{texture, url, "first"}, {texture, url, "second"}}));
    EXPECT_EQ(server.hits("/red.png"), 1);
    EXPECT_EQ(texture->getPixelsWide(), 12);
    EXPECT_EQ(texture->getPixelsHigh(), 7);
    // The served picture is pure red, so the first two bytes of a pixel are red at 255 and green
    // at 0.
    EXPECT_EQ(texture->getPixels()[0], 255);
    EXPECT_EQ(texture->getPixels()[1], 0);
}

TEST_F(ImageUrlLoaderTest, CachedUrlAnswersAtOnceWithoutARequest) {
    download(url);

    ImageUrlLoaderUtil::createAsyncWithUrl(url, "again", recorder(answers), nullptr);

    // No frame is stepped between the call and this check, so the answer must have come from
    // inside the call itself.
    EXPECT_EQ(answers, (std::vector<Answer>{{cached(url), url, "again"}}));
    EXPECT_TRUE(logContains("-20: " + url + " isLoaded"));
    EXPECT_FALSE(loading(url));
    step();
    // The single hit belongs to download(); the step before gives a needless second request a
    // chance to start.
    EXPECT_EQ(server.hits("/red.png"), 1);
}

TEST_F(ImageUrlLoaderTest, JpegPicturesAreDecodedToo) {
    server.serve("/photo.jpg", 200, TestPictures::jpeg(20, 10, 0, 0, 255));
    const std::string photo = server.url("/photo.jpg");

    ImageUrlLoaderUtil::createAsyncWithUrl(photo, "photo", recorder(answers), nullptr);
    awaitDone(photo);

    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(answers[0].texture, nullptr);
    EXPECT_EQ(answers[0].texture->getPixelsWide(), 20);
    // Byte 2 is blue. JPEG is lossy, so the value may be a little off 255, unlike the exact PNG
    // checks.
    EXPECT_NEAR(answers[0].texture->getPixels()[2], 255, 4);
}

TEST_F(ImageUrlLoaderTest, FailedDownloadCallsNobodyAndIsTriedAgainLater) {
    struct Case {
        const char* name;
        int status;
        const char* log;
    };
    const Case cases[] = {
        {"an error status", 503, "-63: response is not success"},
        {"a body over 4 MiB", 200, "-63: response is not success"},
        {"bytes that are no picture", 200, "refused: neither PNG nor JPEG"},
        {"a corrupt picture", 200, "refused: broken PNG"},
        {"a picture too large", 200, "refused: image of 4097 x 2 pixels is too large"},
    };
    const std::string png = TestPictures::png(5, 5, 0, 255, 0);
    // The bodies match the cases by index, so both arrays must keep the same order and length. The
    // second body is just one byte over the limit, which tests the boundary itself.
    const std::string bodies[] = {"busy", std::string(ImageDecoder::kMaxFileBytes + 1, 'x'), "<html/>",
                                  png.substr(0, 8) + std::string(100, '\x7f'),
                                  TestPictures::greyPng(4097, 2)};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case has a path of its own, so its hit count starts at zero and no earlier case can
        // have cached it.
        const std::string path = "/flaky" + std::to_string(i) + ".png";
        const std::string flaky = server.url(path);
        server.serve(path, c.status, bodies[i]);
        answers.clear();

        ImageUrlLoaderUtil::createAsyncWithUrl(flaky, "a", recorder(answers), nullptr);
        ImageUrlLoaderUtil::createAsyncWithUrl(flaky, "b", recorder(answers), nullptr);
        awaitDone(flaky);

        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(logContains(c.log));
        EXPECT_EQ(cached(flaky), nullptr);

        // The same path now serves a good picture, so only a remembered failure could keep the
        // next request from succeeding.
        server.serve(path, 200, png);
        ImageUrlLoaderUtil::createAsyncWithUrl(flaky, "later", recorder(answers), nullptr);
        awaitDone(flaky);

        // One hit for the failed download that "a" and "b" shared and one for the retry; a third
        // would mean that the first two were not joined.
        EXPECT_EQ(server.hits(path), 2);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].tag, "later");
        EXPECT_EQ(answers[0].texture, cached(flaky));
    }
}

TEST_F(ImageUrlLoaderTest, AddressesOtherThanTheWebsAreRefusedWithoutARequest) {
    download(url);
    // The explicit length of 6 keeps the NUL and the five characters after it. Read as a C string
    // this address ends where the cached URL ends, so a lookup that stops at the NUL would wrongly
    // answer with that picture.
    const std::string withNul = url + std::string("\0.evil", 6);
    const std::string cases[] = {kDefaultPicture,
                                 "h4/c1.png",
                                 "file:///etc/passwd",
                                 "ftp://127.0.0.1/red.png",
                                 "javascript:alert(1)",
                                 "http://",
                                 withNul,
                                 ""};
    engine::TextureCache* textures = Director::getInstance()->getTextureCache();
    // Puts the asset into the texture cache first, so a refused name that was looked up there
    // after all would find something and show up as an answer.
    textures->addImage(kDefaultPicture);
    for (const std::string& refused : cases) {
        SCOPED_TRACE(engine::escapeForLog(refused));
        answers.clear();
        ImageUrlLoaderUtil::createAsyncWithUrl(refused, "x", recorder(answers), nullptr);
        // A few frames, so that an answer delivered late would be seen too.
        step(3);
        EXPECT_TRUE(answers.empty()) << "an asset or another file came back as a download";
        EXPECT_FALSE(loading(refused));
        EXPECT_TRUE(logContains("-71: ")) << "the refusal is logged";
    }
    EXPECT_EQ(server.allHits(), 1) << "only the first download reached the server";
}

TEST_F(ImageUrlLoaderTest, DownloadsAreKeptApartFromTheAssets) {
    download(url);
    engine::TextureCache* textures = Director::getInstance()->getTextureCache();
    // The cache is asked in both directions: a download must not be found as an asset, and an
    // asset must not be found as a download.
    EXPECT_EQ(textures->getTextureForKey(url), nullptr) << "a download is no asset";
    EXPECT_TRUE(textures->addImage(url)->isEmpty()) << "an asset path never finds a download";
    EXPECT_NE(cached(url), nullptr);
    EXPECT_EQ(textures->getImageFromPixels(kDefaultPicture), nullptr);
}

TEST_F(ImageUrlLoaderTest, AtMostAFewTransfersRunAtOnceAndTheOthersWaitTheirTurn) {
    // Has to stay above kMostTransfers, or no request would be left waiting and the limit would go
    // untested.
    constexpr int kRequests = 40;
    const std::string png = TestPictures::png(3, 3, 0, 0, 255);
    std::vector<std::string> urls;
    for (int i = 0; i < kRequests; ++i) {
        server.serve("/slow" + std::to_string(i), 200, png);
        urls.push_back(server.url("/slow" + std::to_string(i)));
    }
    // Set before the first request, so that no transfer can finish early and make room for
    // another.
    server.stall("/slow");
    for (const std::string& slow : urls) {
        ImageUrlLoaderUtil::createAsyncWithUrl(slow, "slow", recorder(answers), nullptr);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.held() < ImageUrlLoaderUtil::kMostTransfers) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline)
            << "the first transfers never reached the server";
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A while longer on a silent server: no further transfer starts.
    for (int i = 0; i < 100; ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Held and total agree only if no request was answered and none came in beyond the limit.
    EXPECT_EQ(server.held(), ImageUrlLoaderUtil::kMostTransfers);
    EXPECT_EQ(server.allHits(), ImageUrlLoaderUtil::kMostTransfers);
    // From here each finished transfer makes room for a waiting one, until all 40 URLs have been
    // answered with one request each.
    server.letGo();
    for (const std::string& slow : urls) {
        awaitDone(slow);
    }
    EXPECT_EQ(answers.size(), static_cast<size_t>(kRequests));
    for (int i = 0; i < kRequests; ++i) {
        EXPECT_EQ(server.hits("/slow" + std::to_string(i)), 1) << i;
    }
}

TEST_F(ImageUrlLoaderTest, PicturesBeyondTheBudgetLeaveTheCacheLeastRecentlyAskedForFirst) {
    // 16 MiB of pixels each: eight fill the budget.
    const std::string large = blankPng(4096, 1024);
    constexpr size_t kPictureBytes = size_t{4096} * 1024 * 4;
    constexpr int kPictures = 24;
    std::vector<std::string> urls;
    for (int i = 0; i < kPictures; ++i) {
        server.serve("/large" + std::to_string(i), 200, large);
        urls.push_back(server.url("/large" + std::to_string(i)));
    }
    for (int i = 0; i < kPictures; ++i) {
        download(urls[static_cast<size_t>(i)]);
        // With i at 7 the pictures 0 to 7 fill the cache. Asking for 0 again makes 1 the oldest,
        // so picture 8 pushes out 1 and leaves 0 in place.
        if (i == 7) {
            // The first picture asked for again: now the second is the least recent.
            ImageUrlLoaderUtil::createAsyncWithUrl(urls[0], "again", recorder(answers), nullptr);
        }
        if (i == 8) {
            EXPECT_NE(cached(urls[0]), nullptr) << "the picture asked for again stays";
            EXPECT_EQ(cached(urls[1]), nullptr) << "the least recent one leaves";
        }
        EXPECT_LE(RemoteImageCache::getInstance()->getBytes(), RemoteImageCache::kBudgetBytes);
    }
    // The division rounds down to whole pictures: the cache ends as full as pictures of this size
    // can make it, with no needless eviction.
    EXPECT_EQ(RemoteImageCache::getInstance()->getBytes(),
              RemoteImageCache::kBudgetBytes / kPictureBytes * kPictureBytes);
    EXPECT_NE(cached(urls.back()), nullptr);
    // Fifteen more pictures follow the ninth in a cache that holds eight, so the repeated request
    // no longer protects the first one.
    EXPECT_EQ(cached(urls[0]), nullptr);
    download(urls[0]);
    EXPECT_EQ(server.hits("/large0"), 2) << "a picture that left the cache is downloaded again";
}

TEST_F(ImageUrlLoaderTest, RefusedConnectionIsForgottenToo) {
    // Starting and destroying a server yields a URL whose port nobody listens on any more. The URL
    // must be taken while the server still exists.
    PictureServer* gone = new PictureServer();
    const std::string refused = gone->url("/red.png");
    delete gone;

    ImageUrlLoaderUtil::createAsyncWithUrl(refused, "a", recorder(answers), nullptr);
    awaitDone(refused);

    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(logContains("-63: response is not success"));
}

TEST_F(ImageUrlLoaderTest, ImageSyncShowsTheDefaultUntilThePictureArrives) {
    std::vector<std::string> loaded;
    RefPtr<ImageSync> sprite = ImageSync::create(kDefaultPicture, url, "avatar");
    // Setting the call back after create() is early enough for a picture that is not cached,
    // because its answer needs later frames to arrive.
    sprite->setFuncCallback([&loaded](const std::string& loadedUrl, const std::string& tag) {
        loaded.push_back(loadedUrl + " " + tag);
    });
    EXPECT_EQ(sprite->getImagePath(), kDefaultPicture);
    EXPECT_EQ(sprite->getContentSize().width, 100.0f);

    awaitDone(url);

    EXPECT_EQ(sprite->getTexture(), cached(url));
    // The sprite takes its size from the picture, so the width goes from the default's 100 to the
    // 12 of the served PNG.
    EXPECT_EQ(sprite->getContentSize().width, 12.0f);
    EXPECT_EQ(loaded, std::vector<std::string>{url + " avatar"});

    sprite->reloadDefault();
    EXPECT_EQ(sprite->getImagePath(), kDefaultPicture);
}

TEST_F(ImageUrlLoaderTest, ImageSyncOfACachedUrlShowsItAtOnceWithoutItsLoadCallBack) {
    download(url);
    bool called = false;

    RefPtr<ImageSync> sprite = ImageSync::create(kDefaultPicture, url, "avatar");
    sprite->setFuncCallback([&called](const std::string&, const std::string&) { called = true; });
    // The call back must stay silent for a cached picture even though it was set right after
    // create(); the frames would reveal a late call.
    step(3);

    EXPECT_EQ(sprite->getTexture(), cached(url));
    EXPECT_FALSE(called);
    EXPECT_EQ(server.hits("/red.png"), 1);
}

TEST_F(ImageUrlLoaderTest, DestroyedImageSyncIsNeverCalledAndTheOthersAreServed) {
    bool called = false;
    RefPtr<ImageSync> doomed = ImageSync::create(kDefaultPicture, url, "doomed");
    doomed->setFuncCallback([&called](const std::string&, const std::string&) { called = true; });
    ImageUrlLoaderUtil::createAsyncWithUrl(url, "plain", recorder(answers), nullptr);
    // Three parties now wait for one download, with the doomed sprite first in line, so skipping
    // it must not cost the other two their answer.
    RefPtr<ImageSync> kept = ImageSync::create(kDefaultPicture, url, "kept");

    doomed = nullptr;
    awaitDone(url);

    EXPECT_FALSE(called);
    EXPECT_EQ(answers, (std::vector<Answer>{{cached(url), url, "plain"}}));
    EXPECT_EQ(kept->getTexture(), cached(url));
}

TEST_F(ImageUrlLoaderTest, ImageSyncDestroyedByAnEarlierCallBackIsNotCalled) {
    bool laterCalled = false;
    auto* earlier = ImageSync::create(kDefaultPicture, url, "earlier");
    auto* later = ImageSync::create(kDefaultPicture, url, "later");
    scene()->addChild(earlier);
    scene()->addChild(later);
    later->setFuncCallback([&laterCalled](const std::string&, const std::string&) { laterCalled = true; });
    // Taking the later sprite off the scene destroys it while the answers are still being handed
    // out. The captured raw pointer is good because the scene keeps the sprite until then.
    earlier->setFuncCallback([later](const std::string&, const std::string&) { later->removeFromParent(); });
    ImageUrlLoaderUtil::createAsyncWithUrl(url, "last", recorder(answers), nullptr);

    awaitDone(url);

    EXPECT_FALSE(laterCalled);
    EXPECT_EQ(findAll<ImageSync>().size(), 1u);
    EXPECT_EQ(answers.size(), 1u) << "a party after the withdrawn one is still served";
}

TEST_F(ImageUrlLoaderTest, RequestAfterTheOnlyPartyLeftJoinsTheRunningDownload) {
    // The result is dropped on purpose: with no owner, the sprite lives only until the end of the
    // frame, but the download it started goes on.
    ImageSync::create(kDefaultPicture, url, "gone");
    // Destroyed as the frame's pool drains; the answer needs two more hops to the main thread.
    step();

    ImageUrlLoaderUtil::createAsyncWithUrl(url, "joined", recorder(answers), nullptr);
    EXPECT_TRUE(logContains("-31: " + url + " is loading"));
    awaitDone(url);

    // One hit shows that the download outlived its only party and that the newcomer joined it.
    EXPECT_EQ(server.hits("/red.png"), 1);
    EXPECT_EQ(answers, (std::vector<Answer>{{cached(url), url, "joined"}}));
}

} // namespace
