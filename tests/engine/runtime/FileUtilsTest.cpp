/*
 * Checks how FileUtils finds and reads assets when its root is a folder and when it is an APK. A
 * test writes files into a temporary directory, in some cases as an archive built with ZipBuilder,
 * points the asset root at the result and then asks for relative paths. The fixture collects log
 * lines from before the first call, so a test can check what was reported as well as what was
 * returned. The FileUtils singleton and the log sink outlive a test, so both are reset after it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Log.h"
#include "engine/runtime/FileUtils.h"
#include "tests/support/TempAssetDir.h"
#include "tests/support/ZipBuilder.h"

using namespace engine;

namespace {

// The length is given because the text holds a NUL: 7 bytes of JSON, the NUL and 4 more make 12. A
// read that stopped at the NUL would return 7.
const std::string kLevelText("{\"a\":1}\0tail", 12);
const std::string kImage("\x89PNG\r\n\x1a\nIHDR and the rest", 25);

std::string bytesOf(const std::vector<uint8_t>& data) {
    return {data.begin(), data.end()};
}

/// The asset root set for one test, and the log lines written meanwhile.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // The sink captures this, so it has to go before the fixture does. The root would otherwise
    // carry over into the next test.
    void TearDown() override {
        setLogSink({});
        FileUtils::getInstance()->setAssetRoot("");
    }
    // Counts lines, not occurrences: a line that holds part twice adds one.
    int logCount(const std::string& part) const {
        int count = 0;
        for (const std::string& line : logLines) {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // Writes the built archive as base.apk, replacing one written earlier in the same test, and
    // returns the path that setAssetRoot takes.
    std::string writeApk(ZipBuilder& zip) {
        const std::vector<uint8_t> bytes = zip.build();
        files.write("base.apk", std::string(bytes.begin(), bytes.end()));
        return files.path() + "/base.apk";
    }

    TempAssetDir files;
    std::vector<std::string> logLines;
};

} // namespace

TEST_F(FileUtilsTest, ReadsWholeFilesBelowAFolder) {
    files.write("h2/lvl.json", kLevelText);
    files.useAsAssetRoot();
    FileUtils* utils = FileUtils::getInstance();
    EXPECT_EQ(utils->fullPathFor("h2/lvl.json"), files.path() + "/h2/lvl.json");
    EXPECT_EQ(utils->fullPathFor("/abs/x"), "/abs/x");
    EXPECT_TRUE(utils->isFileExist("h2/lvl.json"));
    EXPECT_FALSE(utils->isFileExist("h2"));
    EXPECT_FALSE(utils->isFileExist("h2/none.json"));
    EXPECT_FALSE(utils->isFileExist(""));
    EXPECT_EQ(utils->getFileSize("h2/lvl.json"), 12u);
    EXPECT_EQ(utils->getFileSize("h2"), std::nullopt);
    EXPECT_EQ(utils->getStringFromFile("h2/lvl.json"), kLevelText);
    EXPECT_EQ(utils->getDataFromFile("h2/lvl.json").size(), 12u);
    EXPECT_EQ(utils->getStringFromFile("h2/none.json"), "");
    // A folder reads as empty, just as a missing file does, and neither adds a log line.
    EXPECT_TRUE(utils->getDataFromFile("h2").empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(FileUtilsTest, ReadsTheAssetsFolderOfAnApkInPlace) {
    ZipBuilder zip;
    // The manifest lies outside assets/ so that the checks below can ask for it and be refused.
    // The last literal is split because E is a hex digit, which the \x escape would otherwise take
    // in.
    zip.add("AndroidManifest.xml", "binary manifest")
        .add("assets/h2/", "")
        .add("assets/h2/lvl.json", kLevelText, true)
        .add("assets/h4/c1.png", kImage)
        .add("lib/x86_64/libminigames.so", "\x7f"
                                           "ELF");
    const std::string apk = writeApk(zip);
    FileUtils* utils = FileUtils::getInstance();
    utils->setAssetRoot(apk);
    EXPECT_EQ(utils->getAssetRoot(), apk);
    EXPECT_EQ(utils->fullPathFor("h4/c1.png"), apk + "!/assets/h4/c1.png");

    EXPECT_TRUE(utils->isFileExist("h4/c1.png"));
    EXPECT_TRUE(utils->isFileExist("h2/lvl.json"));
    EXPECT_FALSE(utils->isFileExist("h2")) << "a folder is no file";
    EXPECT_FALSE(utils->isFileExist("h2/"));
    EXPECT_FALSE(utils->isFileExist("AndroidManifest.xml")) << "only the assets folder is the tree";
    EXPECT_FALSE(utils->isFileExist("../AndroidManifest.xml"));
    EXPECT_FALSE(utils->isFileExist(""));
    EXPECT_EQ(utils->getFileSize("h2/lvl.json"), 12u) << "the size once inflated";
    EXPECT_EQ(utils->getStringFromFile("h2/lvl.json"), kLevelText);
    EXPECT_EQ(bytesOf(utils->getDataFromFile("h4/c1.png")), kImage);
    EXPECT_TRUE(utils->getDataFromFile("h4/none.png").empty());
    EXPECT_TRUE(logLines.empty());

    // Back to a folder: the APK is no longer read.
    files.write("h4/c1.png", "folder");
    files.useAsAssetRoot();
    EXPECT_EQ(utils->getStringFromFile("h4/c1.png"), "folder");
    // lvl.json exists only in the APK, so finding it here would mean that the old archive still
    // answers.
    EXPECT_FALSE(utils->isFileExist("h2/lvl.json"));
}

TEST_F(FileUtilsTest, ADamagedEntryIsReportedOnceAndTheOthersStillRead) {
    ZipBuilder zip;
    zip.add("assets/good.txt", "good").add("assets/bad.txt", "bad");
    std::vector<uint8_t> bytes = zip.build();
    // Entry 1 is bad.txt, the second one added. Only the CRC in the central directory changes, so
    // the archive still opens and the mismatch shows when the entry is read. The patch has to come
    // between building and writing, which is why writeApk is not used.
    ZipBuilder::put32(bytes, zip.layout().centralHeaders[1] + ZipBuilder::kCentralCrc, 0xdeadbeef);
    files.write("base.apk", std::string(bytes.begin(), bytes.end()));
    FileUtils* utils = FileUtils::getInstance();
    utils->setAssetRoot(files.path() + "/base.apk");
    EXPECT_TRUE(utils->isFileExist("bad.txt")) << "the directory names it";
    EXPECT_EQ(utils->getStringFromFile("bad.txt"), "");
    EXPECT_EQ(utils->getStringFromFile("bad.txt"), "");
    EXPECT_EQ(utils->getStringFromFile("good.txt"), "good");
    EXPECT_EQ(logCount("-9008: the asset " + files.path() + "/base.apk!/assets/bad.txt fails its CRC-32"), 1);
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(FileUtilsTest, AnUnusableApkIsReportedOnceAndHoldsNoAsset) {
    // The image lies on disk beside the unusable archive, so a lookup that fell back to the folder
    // would find it.
    files.write("h4/c1.png", kImage);
    files.write("base.apk", "not an archive at all, though long enough to hold an end record");
    FileUtils* utils = FileUtils::getInstance();
    utils->setAssetRoot(files.path() + "/base.apk");
    EXPECT_FALSE(utils->isFileExist("h4/c1.png"));
    EXPECT_TRUE(utils->getDataFromFile("h4/c1.png").empty());
    EXPECT_FALSE(utils->getFileSize("h4/c1.png"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "-9007: the asset archive " + files.path() +
                               "/base.apk has no end of central directory record; no asset can be read");
}

TEST_F(FileUtilsTest, ACappedReadGivesNothingForAFileOverTheCap) {
    const std::string text(100, 'a');
    files.write("a.plist", text);
    ZipBuilder zip;
    zip.add("assets/a.plist", text).add("assets/deflated.plist", text, true);
    struct Root {
        std::string root;
        std::vector<std::string> paths;
    };
    // Only the APK has the deflated entry. A hundred equal letters deflate to far fewer than 99
    // bytes, so its refusal at 99 shows that the cap applies to the inflated size.
    const Root roots[] = {{files.path(), {"a.plist"}}, {writeApk(zip), {"a.plist", "deflated.plist"}}};
    FileUtils* utils = FileUtils::getInstance();
    for (const Root& root : roots) {
        utils->setAssetRoot(root.root);
        for (const std::string& path : root.paths) {
            SCOPED_TRACE(root.root + " " + path);
            EXPECT_EQ(utils->getFileSize(path), std::optional<uint64_t>(100));
            EXPECT_EQ(utils->getStringFromFile(path, 100).size(), 100u);
            EXPECT_EQ(utils->getStringFromFile(path, 99), "");
            // Zero is a cap like the others, not a sign for no limit.
            EXPECT_TRUE(utils->getDataFromFile(path, 0).empty());
            EXPECT_EQ(utils->getDataFromFile(path, 1000).size(), 100u);
        }
        EXPECT_EQ(utils->getFileSize("none.plist"), std::nullopt);
        EXPECT_EQ(utils->getFileSize(""), std::nullopt);
    }
    EXPECT_TRUE(logLines.empty()) << "a file over the cap is the caller's to report";
}
