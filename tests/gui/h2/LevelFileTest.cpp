/*
 * Gives the H2 view level files that are good, broken, missing, too large or packed in an archive,
 * and checks which levels it ends up with and what it logs. A view reads the file while it is
 * being created, so the file has to be under the temporary asset root before readView is called.
 * One fault in the file means that all ten built-in levels are used, not a mix of both.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/runtime/FileUtils.h"
#include "gui/dragon/DragonBoard.h"
#include "gui/h2/mainGame/H2_Constants.h"
#include "tests/gui/h2/H2Fixture.h"
#include "tests/support/ZipBuilder.h"

namespace {

// The text the other files are made from, each member holding colours, rows and columns. It has to
// agree with h2::kBuiltInLevels, since AGoodFileIsReadAsItStands compares all but member "4" with
// those, and withMember relies on its spacing and on arrays without nested brackets.
const std::string kShipped =
    R"({"1": [1, 1, 2], "2": [2, 1, 2], "3": [2, 2, 2], "4": [2, 2, 3], "5": [2, 3, 3],
 "6": [2, 3, 4], "7": [2, 4, 4], "8": [2, 5, 4], "9": [2, 6, 4], "10": [2, 6, 4]})";

/// A level file of its own in an asset tree of its own, removed with the fixture.
class LevelFileFixture : public H2Fixture {
protected:
    // The base fixture runs first, so its own view still reads the shipped file. The process id in
    // the name keeps test processes that run at once out of each other's tree.
    void SetUp() override {
        H2Fixture::SetUp();
        root = std::filesystem::temp_directory_path() / ("h2_levels_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "h2");
        shippedRoot = engine::FileUtils::getInstance()->getAssetRoot();
        engine::FileUtils::getInstance()->setAssetRoot(root.string());
    }

    void TearDown() override {
        engine::FileUtils::getInstance()->setAssetRoot(shippedRoot);
        std::filesystem::remove_all(root);
        H2Fixture::TearDown();
    }

    void writeLevelFile(const std::string& text) {
        std::ofstream out(root / "h2" / "lvl.json", std::ios::binary);
        out << text;
    }

    /// A new view reading the level file now in place.
    engine::RefPtr<H2_MainGameView> readView() {
        return engine::RefPtr<H2_MainGameView>(H2_MainGameView::create());
    }

    // The thirty levels are the file's ten in three passes, with one more colour each pass: index
    // 27 is compared with file[7] and its count plus 2.
    static void expectLevels(const H2_MainGameView* view, const DragonBoard::FileLevels& file) {
        const auto& levels = view->getLevels();
        ASSERT_EQ(levels.size(), 30u);
        for (size_t i = 0; i < levels.size(); ++i) {
            const DragonBoard::FileLevel& source = file[i % 10];
            EXPECT_EQ(levels[i].colorCount, source.count + static_cast<int>(i / 10)) << "level " << i;
            EXPECT_EQ(levels[i].rows, source.rows) << "level " << i;
            EXPECT_EQ(levels[i].cols, source.cols) << "level " << i;
        }
    }

    std::filesystem::path root;
    std::string shippedRoot;
};

/// 300 000 brackets in a level's place: far under the size cap, far over any stack.
std::string deepNesting() {
    constexpr size_t kDepth = 300000;
    return std::string(kDepth, '[') + std::string(kDepth, ']');
}

// Swaps the array of one member. For "4" it finds the place after the key, where [2, 2, 3] begins,
// and replaces the nine characters up to and including the first closing bracket. The member has
// to exist in kShipped.
std::string withMember(const std::string& member, const std::string& value) {
    std::string text = kShipped;
    const std::string key = "\"" + member + "\": ";
    const size_t at = text.find(key) + key.size();
    const size_t end = text.find(']', at) + 1;
    return text.replace(at, end - at, value);
}

} // namespace

TEST_F(LevelFileFixture, AGoodFileIsReadAsItStands) {
    // Elements after the first three are ignored, even one that is not a number.
    writeLevelFile(withMember("4", "[1, 5, 3, 99, \"extra\"]"));
    engine::RefPtr<H2_MainGameView> read = readView();
    DragonBoard::FileLevels expected = h2::kBuiltInLevels;
    expected[3] = {1, 5, 3};
    expectLevels(read.get(), expected);
    EXPECT_FALSE(logContains("built-in"));
}

TEST_F(LevelFileFixture, ABrokenFileIsLoggedAndTheBuiltInLevelsArePlayed) {
    struct Case {
        std::string text;
        std::string logged;
    };
    // The "7" case can look up the key in kShipped because the text before it is unchanged. 46341
    // squared is 2147488281, just past the largest 32-bit int, so a check on the product alone
    // could be fooled. A count of 2147483647 must be refused before the passes add 1 or 2 to it,
    // and a base of 3 would ask for five colours in the third pass.
    const Case cases[] = {
        {"{\"1\": [1, 1, ", "GetParseError"},
        {"", "GetParseError"},
        {"[1, 2, 3]", "the root is not an object"},
        {withMember("7", "[]").replace(kShipped.find("\"7\""), 3, "\"x\""), "member \"7\" is missing"},
        {withMember("3", "[2, 2]"), "member \"3\" does not start with three integers"},
        {withMember("3", "[2, 2.5, 2]"), "member \"3\" does not start with three integers"},
        {withMember("3", "{\"a\": 1}"), "member \"3\" does not start with three integers"},
        {withMember("5", "[3, 3, 3]"), "member \"5\" has a base colour count of 3"},
        {withMember("5", "[0, 3, 3]"), "member \"5\" has a base colour count of 0"},
        {withMember("9", "[2, 0, 4]"), "member \"9\" needs at least one row and one column"},
        {withMember("10", "[2, 6, -1]"), "member \"10\" needs at least one row and one column"},
        {withMember("2", "[2, 3000, 3000]"), "member \"2\" has a board of 3000 x 3000 (at most 10 x 10)"},
        {withMember("2", "[2, 46341, 46341]"), "member \"2\" has a board of 46341 x 46341"},
        {withMember("2", "[2, 11, 1]"), "member \"2\" has a board of 11 x 1"},
        {withMember("2", "[2147483647, 1, 1]"), "member \"2\" has a count of 2147483647 (0 to 100)"},
        {withMember("2", deepNesting()), "h2/lvl.json: nests deeper than 16 levels"},
    };
    for (const Case& c : cases) {
        writeLevelFile(c.text);
        engine::RefPtr<H2_MainGameView> read = readView();
        expectLevels(read.get(), h2::kBuiltInLevels);
        EXPECT_TRUE(logContains(c.logged)) << c.text;
        EXPECT_TRUE(logContains("h2/lvl.json")) << c.text;
    }
}

TEST_F(LevelFileFixture, AMissingOrOversizedFileIsRefused) {
    engine::RefPtr<H2_MainGameView> missing = readView();
    expectLevels(missing.get(), h2::kBuiltInLevels);
    EXPECT_TRUE(logContains("h2/lvl.json: cannot be read"));

    // Trailing spaces leave the JSON valid, so size is the only ground to refuse it.
    writeLevelFile(kShipped + std::string(DragonBoard::kMaxFileBytes, ' '));
    engine::RefPtr<H2_MainGameView> oversized = readView();
    expectLevels(oversized.get(), h2::kBuiltInLevels);
    EXPECT_TRUE(logContains("h2/lvl.json: is larger than 1 MiB"));
}

// On the phone the level file is an entry of the APK, deflated or stored: its size is checked from
// the archive's directory, before anything is inflated.
TEST_F(LevelFileFixture, ALevelFileInsideTheApkIsReadAndItsSizeChecked) {
    // The built-in tenth level is 6 x 4, so 5 x 5 shows that the archive was read.
    const std::string ownTenth = withMember("10", "[2, 5, 5]");
    const std::string oversized = kShipped + std::string(DragonBoard::kMaxFileBytes, ' ');
    // Spaces deflate to almost nothing: the oversized entry is small in the archive and only its
    // inflated size is over the limit.
    const struct {
        std::string text;
        bool deflate;
        bool refused;
    } cases[] = {{ownTenth, true, false}, {ownTenth, false, false}, {oversized, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deflate ? "deflated" : "stored");
        ZipBuilder zip;
        zip.add("assets/h2/lvl.json", c.text, c.deflate);
        const std::vector<uint8_t> bytes = zip.build();
        // The temporary stream closes at the end of this statement, so the archive is complete on
        // disk before a view opens it.
        std::ofstream(root / "base.apk", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        engine::FileUtils::getInstance()->setAssetRoot((root / "base.apk").string());
        engine::RefPtr<H2_MainGameView> read = readView();
        if (c.refused) {
            expectLevels(read.get(), h2::kBuiltInLevels);
            EXPECT_TRUE(logContains("h2/lvl.json: is larger than 1 MiB"));
        } else {
            EXPECT_EQ(read->getLevels()[9].rows, 5) << "the file's tenth level, not the built-in one";
            EXPECT_EQ(read->getLevels()[9].cols, 5);
            EXPECT_FALSE(logContains("built-in"));
        }
    }
}

TEST_F(LevelFileFixture, AGameOnTheBuiltInLevelsPlaysWhateverTheFileHeld) {
    const std::string hostile[] = {"not json", deepNesting(), withMember("9", "[2, 3000, 3000]")};
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text.substr(0, 40));
        writeLevelFile(text);
        engine::RefPtr<H2_MainGameView> read = readView();
        scene()->addChild(read.get());
        read->startGame();
        EXPECT_EQ(read->getBoard().size(), 2u);
        step(30);
        EXPECT_EQ(read->getGameState(), H2_MainGameView::kPlaying);
        read->removeFromParent();
    }
}

// The board cap does not depend on the screen: the shipped files are read as they stand on the
// narrowest and the widest screens.
TEST_F(LevelFileFixture, TheShippedLevelsAreNeverRefusedWhateverTheScreenWidth) {
    // SetUp moved the root to a tree without level files; this test needs the shipped files of
    // both games.
    engine::FileUtils::getInstance()->setAssetRoot(shippedRoot);
    const float widths[] = {360.0f, 720.0f, 4096.0f};
    for (float width : widths) {
        SCOPED_TRACE(width);
        setScreenSize(width, engine::Director::kDesignHeight);
        engine::RefPtr<H2_MainGameView> read = readView();
        const DragonBoard::LevelCheck anyLevel = [](const DragonBoard::FileLevel&) {
            return std::string();
        };
        // No built-in levels of H3 are passed, so a count of 8 can come only from the file.
        const DragonBoard::FileLevels h3 = DragonBoard::readLevels("h3/lvl.json", {}, anyLevel);
        EXPECT_EQ(h3[9].count, 8) << "the last shipped level of H3";
        EXPECT_FALSE(logContains("built-in"));
    }
}
