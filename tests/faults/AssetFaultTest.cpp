// Asset files gone or cut short under a game: the game plays on with empty pictures, and each
// broken file is logged by name.
#include <filesystem>

#include "FaultFixture.h"
#include "engine/director/Director.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

constexpr int kStartGame = 8;
constexpr const char* kDeleted = "h4/bg0.png";  // the shaft's background, loaded at launch
constexpr const char* kTruncated = "h4/c1.png"; // the bird, loaded when the first one flies
constexpr int kFrames = 3 * 60 * 60;            // three minutes of play

class AssetFaultTest : public FaultFixture {
protected:
    void SetUp() override {
        FaultFixture::SetUp();
        std::filesystem::copy(MINIGAMES_TEST_ASSET_DIR, assets.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        assets.useAsAssetRoot();
        // Pictures decoded by earlier tests would hide the broken files.
        engine::Director::getInstance()->getTextureCache()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    void TearDown() override {
        // Pictures decoded from the broken tree must not stay for later tests.
        engine::Director::getInstance()->getTextureCache()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        FaultFixture::TearDown();
    }

    TempAssetDir assets;
};

TEST_F(AssetFaultTest, DeletedAndTruncatedImagesAreLoggedAndTheGamePlaysOn) {
    const std::filesystem::path assetRoot = assets.path();
    ASSERT_TRUE(std::filesystem::remove(assetRoot / kDeleted));
    const auto size = std::filesystem::file_size(assetRoot / kTruncated);
    std::filesystem::resize_file(assetRoot / kTruncated, size / 2);

    ASSERT_TRUE(launch(kStartGame));
    const BotResult before = progress();
    play(kFrames);

    EXPECT_TRUE(logContains(std::string("-9001: image not found: ") + kDeleted));
    EXPECT_TRUE(logContains(std::string("-9002: image ") + kTruncated + " cannot be decoded"));
    expectStillPlaying(before);
    EXPECT_EQ(storedGold(), UserVO::getGold());
}

} // namespace
