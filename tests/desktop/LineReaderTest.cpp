/*
 * Checks a reader that hands out a text or a file one line at a time: where lines end, what its
 * size caps do, which paths it opens and how it quotes text in messages. A shared helper drains
 * the reader first; only then does a test ask for the error, because an early stop and a normal
 * end both show up as no further line.
 */
#include "desktop/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempAssetDir.h"

namespace {

std::vector<std::string> allLines(LineReader& reader) {
    std::vector<std::string> lines;
    for (std::string line; reader.next(line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(LineReaderTest, LinesEndAtANewlineOrACarriageReturnAndANewline) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A lone carriage return stays inside its line, a last line needs no newline, and a line of
    // exactly the cap still passes.
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nlast", {"a", "last"}},
        {"", {}},
        {"\n\n", {"", ""}},
        {"a\rb\n", {"a\rb"}},
        {std::string(LineReader::kMaxLineBytes, 'x') + "\n", {std::string(LineReader::kMaxLineBytes, 'x')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        LineReader reader = LineReader::fromText(c.text, "t");
        EXPECT_EQ(allLines(reader), c.lines);
        EXPECT_EQ(reader.getError(), "");
    }
}

TEST(LineReaderTest, ALineOrAFileOverItsCapEndsTheReadingWithTheLineNamed) {
    TempAssetDir files;
    const std::string longLine = "ok\n" + std::string(LineReader::kMaxLineBytes + 1, 'x') + "\nafter\n";
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "text");
        std::string error;
        std::optional<LineReader> reader =
            fromFile ? LineReader::open(files.path() + "/" + files.write("long.txt", longLine), error)
                     : std::optional<LineReader>(LineReader::fromText(longLine, "long.txt"));
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(allLines(*reader), std::vector<std::string>{"ok"});
        EXPECT_NE(reader->getError().find("long.txt:2: a line longer than 4096 bytes"), std::string::npos)
            << reader->getError();
    }
    // Only newlines, so no single line is too long and the total size alone can fail.
    LineReader huge = LineReader::fromText(std::string(LineReader::kMaxFileBytes + 1, '\n'), "huge");
    EXPECT_TRUE(allLines(huge).empty());
    EXPECT_EQ(huge.getError(), "huge: larger than 67108864 bytes");
}

TEST(LineReaderTest, OnlyARegularFileOpens) {
    TempAssetDir files;
    files.write("a.txt", "one\n");
    std::string error;
    EXPECT_TRUE(LineReader::open(files.path() + "/a.txt", error));
    for (const std::string& path : {std::string("/dev/zero"), files.path(), std::string("/dev/null")}) {
        EXPECT_FALSE(LineReader::open(path, error)) << path;
        EXPECT_EQ(error, "not a regular file") << path;
    }
    EXPECT_FALSE(LineReader::open(files.path() + "/missing.txt", error));
    EXPECT_EQ(error, "No such file or directory");
}

TEST(LineReaderTest, AQuoteShowsTheStartOfTheTextWithItsControlBytesEscaped) {
    EXPECT_EQ(LineReader::quote("jump"), "\"jump\"");
    EXPECT_EQ(LineReader::quote(std::string(100, 'j')),
              "\"" + std::string(LineReader::kMaxQuotedBytes, 'j') + "\"...");
    // Control bytes become two-digit hex text, which a terminal prints instead of obeying.
    EXPECT_EQ(LineReader::quote("a\x1b[2J\n"), "\"a\\x1b[2J\\x0a\"");
}

} // namespace
