#include <gtest/gtest.h>

#include <optional>

#include "engine/runtime/FileUtils.h"
#include "tests/support/TempAssetDir.h"

using namespace engine;

TEST(FileUtils, ReadsWholeFilesBelowTheAssetRoot) {
    TempAssetDir files;
    files.write("h2/lvl.json", std::string("{\"a\":1}\0tail", 12));
    files.useAsAssetRoot();
    FileUtils* utils = FileUtils::getInstance();
    EXPECT_EQ(utils->fullPathFor("h2/lvl.json"), files.path() + "/h2/lvl.json");
    EXPECT_EQ(utils->fullPathFor("/abs/x"), "/abs/x");
    EXPECT_TRUE(utils->isFileExist("h2/lvl.json"));
    EXPECT_FALSE(utils->isFileExist("h2"));
    EXPECT_FALSE(utils->isFileExist("h2/none.json"));
    EXPECT_FALSE(utils->isFileExist(""));
    EXPECT_EQ(utils->getStringFromFile("h2/lvl.json"), std::string("{\"a\":1}\0tail", 12));
    EXPECT_EQ(utils->getDataFromFile("h2/lvl.json").size(), 12u);
    EXPECT_EQ(utils->getStringFromFile("h2/none.json"), "");
    EXPECT_TRUE(utils->getDataFromFile("h2").empty());
}

TEST(FileUtils, ACappedReadGivesNothingForAFileOverTheCap) {
    TempAssetDir files;
    files.write("a.plist", std::string(100, 'a'));
    files.useAsAssetRoot();
    FileUtils* utils = FileUtils::getInstance();
    EXPECT_EQ(utils->getFileSize("a.plist"), std::optional<uintmax_t>(100));
    EXPECT_EQ(utils->getFileSize("none.plist"), std::nullopt);
    EXPECT_EQ(utils->getFileSize(""), std::nullopt);
    EXPECT_EQ(utils->getStringFromFile("a.plist", 100).size(), 100u);
    EXPECT_EQ(utils->getStringFromFile("a.plist", 99), "");
    EXPECT_TRUE(utils->getDataFromFile("a.plist", 0).empty());
    EXPECT_EQ(utils->getDataFromFile("a.plist", 1000).size(), 100u);
}
