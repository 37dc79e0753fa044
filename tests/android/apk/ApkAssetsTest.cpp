#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/UserVO.h"
#include "app/shell/BotSession.h"
#include "app/shell/GameCatalog.h"
#include "app/shell/SceneTreeDump.h"
#include "engine/director/Director.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/TextureCache.h"
#include "engine/runtime/ZipArchive.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

namespace fs = std::filesystem;

namespace {

const std::string kApk = MINIGAMES_TEST_APK;
const std::string kFolder = MINIGAMES_TEST_ASSET_DIR;

/// length bytes of the file from offset; the whole file when length is not given.
std::string readFile(const std::string& path, uint64_t offset = 0, std::optional<uint64_t> length = {}) {
    std::ifstream in(path, std::ios::binary);
    const auto size = length ? *length : static_cast<uint64_t>(fs::file_size(path)) - offset;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return in ? bytes : std::string("<short read>");
}

/// The asset paths of the generated tree; hidden files (its build stamp) are not packed.
std::vector<std::string> generatedAssets() {
    std::vector<std::string> paths;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(kFolder)) {
        if (file.is_regular_file() && file.path().filename().string().front() != '.') {
            paths.push_back(fs::relative(file.path(), kFolder).generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

/// The tree a game shows after its bot played frames, with the assets read from root.
std::string playedTree(int game, const std::string& root, int frames) {
    BotSession session(game, 720, 1280, root);
    session.frames(frames);
    return SceneTreeDump::dump(engine::Director::getInstance()->getRunningScene(),
                               engine::Director::getInstance()->getTotalFrames(), UserVO::getGold());
}

/// Sprites that name an image and have no size: an image that was not found or did not decode.
void collectEmptySprites(const rapidjson::Value& node, std::vector<std::string>& out) {
    if (!node.IsObject()) {
        return;
    }
    if (node.HasMember("image") && node["width"].GetDouble() == 0 && node["height"].GetDouble() == 0) {
        out.emplace_back(node["image"].GetString());
    }
    for (const rapidjson::Value& child : node["children"].GetArray()) {
        collectEmptySprites(child, out);
    }
}

} // namespace

TEST(ApkAssets, EveryGeneratedAssetReadsFromTheApkByteForByte) {
    const std::vector<std::string> paths = generatedAssets();
    ASSERT_GT(paths.size(), 200u) << "the generated tree at " << kFolder;
    std::string error;
    const std::unique_ptr<engine::ZipArchive> apk = engine::ZipArchive::openFile(kApk, error);
    ASSERT_NE(apk, nullptr) << error;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(kApk);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::string expected = readFile(kFolder + "/" + path);
        const std::vector<uint8_t> read = files->getDataFromFile(path);
        // Compared whole, reported by size: the bytes of an image are no message.
        EXPECT_TRUE(std::string(read.begin(), read.end()) == expected)
            << read.size() << " bytes read for " << expected.size();
        EXPECT_EQ(files->getFileSize(path), expected.size());
        // Stored, so that the phone's players can open it as a byte range of the APK (openFd).
        const engine::ZipArchive::Entry* entry = apk->find("assets/" + path);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isStoredPlain());
        EXPECT_TRUE(readFile(kApk, entry->dataOffset, entry->size) == expected)
            << "the bytes at " << entry->dataOffset << " are not the asset";
    }
    size_t packed = 0;
    for (const engine::ZipArchive::Entry& entry : apk->getEntries()) {
        packed += entry.name.rfind("assets/", 0) == 0 && !entry.isFolder() ? 1 : 0;
    }
    EXPECT_EQ(packed, paths.size()) << "the APK holds the tree and nothing more";
    files->setAssetRoot(kFolder);
}

// This test runs in a process of its own: the APK sessions come first, so every image, frame sheet,
// animation and font is read from the APK. The texture and frame caches are then emptied and the
// same sessions played from the folder. Fonts and the animations a game stores once per process stay
// as the APK gave them; the test above compares their files byte for byte.
TEST(ApkAssets, EveryGamePlaysFromTheApkAsFromTheFolder) {
    constexpr int kFrames = 600; // ten seconds of the bot's play
    std::vector<std::string> fromApk;
    for (int game = 1; game <= GameCatalog::count(); ++game) {
        fromApk.push_back(playedTree(game, kApk, kFrames));
    }
    engine::Director::getInstance()->getTextureCache()->removeAllTextures();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    for (int game = 1; game <= GameCatalog::count(); ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        const std::string fromFolder = playedTree(game, kFolder, kFrames);
        EXPECT_EQ(fromApk[static_cast<size_t>(game - 1)], fromFolder);
        rapidjson::Document tree;
        tree.Parse(fromApk[static_cast<size_t>(game - 1)].c_str());
        ASSERT_TRUE(tree.IsObject());
        std::vector<std::string> empty;
        collectEmptySprites(tree["scene"], empty);
        EXPECT_TRUE(empty.empty()) << empty.size() << " sprites without an image, the first "
                                   << empty.front();
    }
    engine::FileUtils::getInstance()->setAssetRoot(kFolder);
}
