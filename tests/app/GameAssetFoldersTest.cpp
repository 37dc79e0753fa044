#include "app/shell/GameCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/GameBots.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "gui/base/BaseMainGame.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EveryGame.h"
#include "tests/support/TempAssetDir.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeed = 5;
constexpr int kFramesOfPlay = 60 * 45; // long enough for every game to end a round and start again
constexpr int kPauseFrame = 60 * 5;    // in the first round of every game
constexpr int kPauseFrames = 30;

bool isGameFolder(const std::string& name) {
    for (const GameCatalogEntry& game : GameCatalog::entries()) {
        for (const char* folder : game.assetFolders) {
            if (name == folder) {
                return true;
            }
        }
    }
    return false;
}

/// What the web page gives a game: the generated tree's shared assets (everything outside the
/// games' folders, and the few in them that every game loads) and the game's own folders, linked
/// into a folder of their own.
void linkPacks(const GameCatalogEntry& game, const TempAssetDir& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(MINIGAMES_TEST_ASSET_DIR)) {
        const std::string name = entry.path().filename().string();
        const auto& own = game.assetFolders;
        if (!isGameFolder(name) || std::find(own.begin(), own.end(), name) != own.end()) {
            fs::create_symlink(entry.path(), fs::path(folder.path()) / name);
        }
    }
    for (std::string_view shared : GameCatalog::sharedAssets()) {
        const fs::path link = fs::path(folder.path()) / shared;
        if (!fs::exists(link)) {
            fs::create_directories(link.parent_path());
            fs::create_symlink(fs::path(MINIGAMES_TEST_ASSET_DIR) / shared, link);
        }
    }
}

class GameAssetFoldersTest : public EngineFixture, public ::testing::WithParamInterface<int> {
protected:
    /// Plays the game with its bot, with the texture and frame caches emptied first so that every
    /// image and sheet is read from assetRoot; the log lines written meanwhile.
    std::vector<std::string> play(const GameCatalogEntry& game, const std::string& assetRoot) {
        engine::Director::getInstance()->getTextureCache()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::FileUtils::getInstance()->setAssetRoot(assetRoot);
        srand48(1);
        const size_t logStart = logLines().size();
        engine::RefPtr<BaseMainGame> view = game.create();
        scene()->addChild(view.get());
        std::unique_ptr<GameBot> bot = GameBots::make(game.number, view.get(), kSeed);
        for (int frame = 0; frame < kFramesOfPlay; ++frame) {
            if (frame == kPauseFrame) {
                view->pauseGame(); // the bots never pause: the pause screen's images are loaded here
            } else if (frame == kPauseFrame + kPauseFrames) {
                view->resumeGame();
            }
            bot->beforeFrame(1.0f / 60);
            step();
        }
        bot.reset();
        view->removeFromParent();
        step();
        return {logLines().begin() + static_cast<std::ptrdiff_t>(logStart), logLines().end()};
    }
};

TEST_P(GameAssetFoldersTest, AGamePlaysFromTheSharedAssetsAndItsOwnFoldersAsFromTheWholeTree) {
    const GameCatalogEntry& game = *GameCatalog::find(GetParam());
    ASSERT_FALSE(game.assetFolders.empty());
    for (const char* folder : game.assetFolders) {
        EXPECT_TRUE(fs::is_directory(fs::path(MINIGAMES_TEST_ASSET_DIR) / folder)) << folder;
    }
    TempAssetDir packs;
    linkPacks(game, packs);
    auto* audio = dynamic_cast<engine::NullAudioEngine*>(engine::Audio::get());
    ASSERT_NE(audio, nullptr);

    // A file missing from the packs shows as a line the whole tree does not write.
    const std::vector<std::string> fromPacks = play(game, packs.path());
    const auto sounds = audio->getCalls(); // a copy: the next play adds to the same record
    const std::vector<std::string> fromTree = play(game, MINIGAMES_TEST_ASSET_DIR);
    EXPECT_EQ(fromPacks, fromTree);
    // The silent player reads no file, so the sounds are checked by name.
    for (const engine::NullAudioEngine::Call& call : sounds) {
        if (!call.path.empty()) {
            EXPECT_TRUE(fs::is_regular_file(fs::path(packs.path()) / call.path)) << call.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GameAssetFoldersTest, everyGame(),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(GameCatalog::find(param.param)->code);
                         });

} // namespace
