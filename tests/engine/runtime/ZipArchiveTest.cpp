/*
 * Builds small zip archives in memory, damages some of them and checks what ZipArchive makes of
 * them. Most tests start from sample(), whose builder reports after build() where its headers lie,
 * so that a test can overwrite a single field. Two stages of refusal are kept apart: damage to the
 * structure must fail on opening, while an entry whose bytes do not match its directory record
 * must fail only when it is read. In both, the error text has to name the expected reason, so that
 * a refusal for another cause does not pass.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/runtime/ZipArchive.h"
#include "tests/support/TempAssetDir.h"
#include "tests/support/ZipBuilder.h"

using engine::ZipArchive;

namespace {

std::string text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A failed read gives "<failed>", so it cannot be taken for an empty entry, which rightly gives
// "". A name that is not found also gives "", with error set to "no entry".
std::string readEntry(const ZipArchive& archive, const std::string& name, std::string& error) {
    const ZipArchive::Entry* entry = archive.find(name);
    if (!entry) {
        error = "no entry";
        return {};
    }
    std::vector<uint8_t> out;
    return archive.read(*entry, out, error) ? text(out) : std::string("<failed>");
}

// Text that deflates well, so a deflated entry is much shorter than its data.
const std::string kLevels = std::string(3000, '[') + "{\"1\": [2, 3, 3]}" + std::string(3000, ']');

// The order of the entries matters, since the tests index the layout by it: 0 is the folder, 1 the
// deflated level file, 2 the stored image, 3 the empty stored file and 4 the empty deflated one.
// The image's length is passed as 16 because its text holds two NULs.
ZipBuilder sample() {
    ZipBuilder zip;
    zip.add("assets/", "")
        .add("assets/h2/lvl.json", kLevels, true)
        .add("assets/h4/c1.png", std::string("\x89PNG\r\n\x1a\n\0\0pixels", 16))
        .add("assets/empty.txt", "")
        .add("assets/empty-deflated.txt", "", true);
    return zip;
}

} // namespace

TEST(ZipArchive, ReadsStoredAndDeflatedEntriesFromMemoryAndFromAFile) {
    // Kept in a variable because its layout is needed further down, after build() has filled it.
    ZipBuilder zip = sample();
    const std::vector<uint8_t> bytes = zip.build();
    TempAssetDir dir;
    dir.write("sample.apk", text(bytes));
    std::string error;
    std::unique_ptr<ZipArchive> fromMemory = ZipArchive::openBytes(bytes, error);
    ASSERT_NE(fromMemory, nullptr) << error;
    std::unique_ptr<ZipArchive> fromFile = ZipArchive::openFile(dir.path() + "/sample.apk", error);
    ASSERT_NE(fromFile, nullptr) << error;
    // The same bytes come from memory and from disk, so both ways of opening have to pass the same
    // checks.
    for (const ZipArchive* archive : {fromMemory.get(), fromFile.get()}) {
        ASSERT_EQ(archive->getEntries().size(), 5u);
        EXPECT_TRUE(archive->getEntries()[0].isFolder());
        EXPECT_EQ(readEntry(*archive, "assets/h2/lvl.json", error), kLevels) << error;
        EXPECT_EQ(readEntry(*archive, "assets/h4/c1.png", error),
                  std::string("\x89PNG\r\n\x1a\n\0\0pixels", 16));
        EXPECT_EQ(readEntry(*archive, "assets/empty.txt", error), "") << error;
        EXPECT_EQ(readEntry(*archive, "assets/empty-deflated.txt", error), "") << error;
        EXPECT_EQ(archive->find("assets/h4/c2.png"), nullptr);
        EXPECT_EQ(archive->find("assets/h4"), nullptr) << "only exact names";

        const ZipArchive::Entry* deflated = archive->find("assets/h2/lvl.json");
        EXPECT_EQ(deflated->method, ZipArchive::kDeflated);
        // The data is 3000 + 16 + 3000 = 6016 bytes long, so the deflated form must stay below
        // 601.
        EXPECT_LT(deflated->compressedSize, deflated->size / 10);
        EXPECT_FALSE(deflated->isStoredPlain());
        const ZipArchive::Entry* stored = archive->find("assets/h4/c1.png");
        ASSERT_TRUE(stored->isStoredPlain());
        // The data follows the local header's fixed part and the name. For this entry that is 30 +
        // 16 = 46 bytes past the start of its header.
        EXPECT_EQ(stored->dataOffset,
                  zip.layout().localHeaders[2] + ZipBuilder::kLocalName + stored->name.size());
        EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(stored->dataOffset),
                              bytes.begin() + static_cast<long>(stored->dataOffset + stored->size)),
                  std::string("\x89PNG\r\n\x1a\n\0\0pixels", 16))
            << "a stored entry's bytes lie in the file as they are";
    }
}

TEST(ZipArchive, FindsTheEndRecordBeforeAComment) {
    // The comment holds an end record's signature of its own, which a reader must not take.
    std::vector<uint8_t> bytes = sample().comment("signed PK\x05\x06 by nobody").build();
    std::string error;
    std::unique_ptr<ZipArchive> archive = ZipArchive::openBytes(bytes, error);
    ASSERT_NE(archive, nullptr) << error;
    EXPECT_EQ(readEntry(*archive, "assets/h2/lvl.json", error), kLevels);
}

TEST(ZipArchive, RefusesArchivesWhoseStructureIsDamagedOrHostile) {
    using Patch = std::function<void(std::vector<uint8_t>&, const ZipBuilder::Layout&)>;
    // make builds the archive and patch then changes its bytes, using offsets that exist only once
    // it is built. reason is the part of the error text that must appear.
    struct Case {
        const char* what;
        std::function<ZipBuilder()> make;
        Patch patch;
        const char* reason;
    };
    const auto plain = [] {
        return sample();
    };
    // Puts a second entry of the given name beside a valid one. The inner lambda copies the name
    // because it is called after this one has returned. A std::string can also carry the name with
    // a NUL inside.
    const auto named = [](std::string name) {
        return [name] {
            ZipBuilder zip;
            zip.add("assets/a.txt", "a").add(name, "evil");
            return zip;
        };
    };
    // For cases where the builder itself already produces what is to be refused.
    const Patch none = [](std::vector<uint8_t>&, const ZipBuilder::Layout&) {
    };
    const Case cases[] = {
        {"no bytes", plain, [](auto& b, auto&) { b.clear(); }, "too short"},
        {"no end record", plain, [](auto& b, auto& l) { ZipBuilder::put32(b, l.endRecord, 0x01020304); },
         "no end of central directory"},
        {"a cut end record", plain, [](auto& b, auto&) { b.resize(b.size() - 1); },
         "no end of central directory"},
        {"zip64 entry count", plain,
         [](auto& b, auto& l) {
             // In the zip format the highest 16-bit value says that the real count is in a zip64
             // record. Both counts are set, so that they still agree with each other.
             ZipBuilder::put16(b, l.endRecord + ZipBuilder::kEndEntryCount, 0xffff);
             ZipBuilder::put16(b, l.endRecord + ZipBuilder::kEndEntriesHere, 0xffff);
         },
         "zip64"},
        {"zip64 entry size", plain,
         [](auto& b, auto& l) {
             // The same marker in its 32-bit form, here on a single entry's size.
             ZipBuilder::put32(b, l.centralHeaders[1] + ZipBuilder::kCentralSize, 0xffffffff);
         },
         "zip64"},
        {"a second disk", plain,
         [](auto& b, auto& l) { ZipBuilder::put16(b, l.endRecord + ZipBuilder::kEndDisk, 1); },
         "several disks"},
        {"an entry on another disk", plain,
         [](auto& b, auto& l) {
             // The end record still speaks of one disk, so this can only be noticed while going
             // through the entries.
             ZipBuilder::put16(b, l.centralHeaders[2] + ZipBuilder::kCentralDiskStart, 3);
         },
         "several disks"},
        {"a directory past the end record", plain,
         [](auto& b, auto& l) {
             // The size stays as it was, so the directory now appears to end 100 bytes beyond its
             // real end.
             ZipBuilder::put32(b, l.endRecord + ZipBuilder::kEndDirectoryOffset,
                               static_cast<uint32_t>(l.directoryOffset + 100));
         },
         "central directory outside"},
        {"a directory larger than the file", plain,
         [](auto& b, auto& l) {
             ZipBuilder::put32(b, l.endRecord + ZipBuilder::kEndDirectorySize, 0x7fffffff);
         },
         "central directory outside"},
        {"more entries than the directory holds", plain,
         [](auto& b, auto& l) {
             // A directory record takes at least 46 bytes, so 60000 of them need about 2.7 MB, far
             // more than this directory has. The count alone gives it away.
             ZipBuilder::put16(b, l.endRecord + ZipBuilder::kEndEntryCount, 60000);
             ZipBuilder::put16(b, l.endRecord + ZipBuilder::kEndEntriesHere, 60000);
         },
         "more entries"},
        {"one entry more than the directory holds", plain,
         [](auto& b, auto& l) {
             // Six bare records need 276 bytes, and the five real ones with their names already
             // take 312. The count looks possible, so the error comes only when the sixth record
             // is looked for.
             ZipBuilder::put16(b, l.endRecord + ZipBuilder::kEndEntryCount, 6);
             ZipBuilder::put16(b, l.endRecord + ZipBuilder::kEndEntriesHere, 6);
         },
         "broken central directory"},
        {"a broken directory record", plain,
         [](auto& b, auto& l) { ZipBuilder::put32(b, l.centralHeaders[3], 0); }, "broken central directory"},
        {"a name running past the directory", plain,
         [](auto& b, auto& l) {
             // Entry 4 is the last, so a longer name has no later record to run into and leaves
             // the directory.
             ZipBuilder::put16(b, l.centralHeaders[4] + ZipBuilder::kCentralNameLength, 4000);
         },
         "broken central directory"},
        {"a parent part", named("assets/../../data/evil"), none, "not a safe relative path"},
        {"an absolute name", named("/data/evil"), none, "not a safe relative path"},
        {"an empty part", named("assets//evil"), none, "not a safe relative path"},
        {"a dot part", named("assets/./evil"), none, "not a safe relative path"},
        {"a last parent part", named("assets/.."), none, "not a safe relative path"},
        {"a backslash", named("assets\\..\\evil"), none, "not a safe relative path"},
        {"a control byte", named(std::string("assets/ev\nil")), none, "not a safe relative path"},
        {"a NUL byte", named(std::string("assets/evil\0.png", 16)), none, "not a safe relative path"},
        {"an empty name", named(""), none, "not a safe relative path"},
        {"two entries of one name", named("assets/a.txt"), none, "two entries named assets/a.txt"},
        {"a local header elsewhere", plain,
         [](auto& b, auto& l) {
             // Offset 7 lies inside the first local header, where no header signature starts.
             ZipBuilder::put32(b, l.centralHeaders[2] + ZipBuilder::kCentralLocalOffset, 7);
         },
         "no local header"},
        {"a local header in the directory", plain,
         [](auto& b, auto& l) {
             // A zip signature does stand here, but it is that of a directory record and not of a
             // local header.
             ZipBuilder::put32(b, l.centralHeaders[2] + ZipBuilder::kCentralLocalOffset,
                               static_cast<uint32_t>(l.directoryOffset));
         },
         "no local header"},
        {"a local header of another name", plain,
         [](auto& b, auto& l) { b[l.localHeaders[2] + ZipBuilder::kLocalName + 7] = 'X'; },
         "names another file"},
        {"data running into the directory", plain,
         [](auto& b, auto& l) {
             // One MiB is far longer than the whole archive, so the entry's data would reach past
             // the place where the directory begins.
             ZipBuilder::put32(b, l.centralHeaders[1] + ZipBuilder::kCentralCompressedSize, 1u << 20);
         },
         "running past the entries"},
        {"a stored entry whose sizes differ", plain,
         [](auto& b, auto& l) { ZipBuilder::put32(b, l.centralHeaders[2] + ZipBuilder::kCentralSize, 1000); },
         "two sizes differ"},
        {"an entry inside another",
         [] {
             // b's local header and data sit inside a's stored data: one set of bytes read as two
             // files, the overlap that zip bombs and disguised files rely on.
             ZipBuilder inner;
             inner.add("b", "bbbb");
             std::vector<uint8_t> innerBytes = inner.build();
             ZipBuilder zip;
             // The first 35 bytes of the inner archive are b's local header of 30 bytes, its name
             // of 1 and its data of 4. The outer archive has its own b with the same data, so that
             // b's directory record fits the hidden copy too.
             zip.add("a", std::string(innerBytes.begin(), innerBytes.begin() + 35)).add("b", "bbbb");
             return zip;
         },
         [](auto& b, auto& l) {
             // Moves b's record to the first byte of a's data, behind a's header and its name of
             // one letter. Name, size and CRC all match there, so the shared bytes are the only
             // thing left to refuse.
             ZipBuilder::put32(b, l.centralHeaders[1] + ZipBuilder::kCentralLocalOffset,
                               static_cast<uint32_t>(l.localHeaders[0] + ZipBuilder::kLocalName + 1));
         },
         "overlap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZipBuilder zip = c.make();
        std::vector<uint8_t> bytes = zip.build();
        c.patch(bytes, zip.layout());
        std::string error;
        EXPECT_EQ(ZipArchive::openBytes(bytes, error), nullptr);
        // Searching for a part of the message leaves its other wording free to change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ZipArchive, RefusesToReadEntriesWhoseBytesAreNotWhatTheDirectorySays) {
    // entry picks the directory record, field the offset within it and width the number of bytes
    // to write. The size cases use the deflated entry 1, because a stored entry whose sizes differ
    // is already refused on opening. Its true size is 6016, so 100 is too small and 7000 too
    // large.
    struct Case {
        const char* what;
        size_t entry;
        size_t field;
        uint32_t value;
        int width; // bytes
        const char* reason;
    };
    const Case cases[] = {
        {"a wrong CRC on stored bytes", 2, ZipBuilder::kCentralCrc, 0x12345678, 4, "CRC-32"},
        {"a wrong CRC on deflated bytes", 1, ZipBuilder::kCentralCrc, 0x12345678, 4, "CRC-32"},
        {"an unknown method", 2, ZipBuilder::kCentralMethod, 12, 2, "method 12"},
        {"encryption", 2, ZipBuilder::kCentralFlags, 1, 2, "encrypted"},
        {"more inflated bytes than its size", 1, ZipBuilder::kCentralSize, 100, 4, "larger than its size"},
        {"fewer inflated bytes than its size", 1, ZipBuilder::kCentralSize, 7000, 4, "fewer bytes"},
        {"a size beyond the cap", 1, ZipBuilder::kCentralSize, (64u << 20) + 1, 4, "larger than the 64 MiB"},
        {"deflate data cut short", 1, ZipBuilder::kCentralCompressedSize, 10, 4, "broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZipBuilder zip = sample();
        std::vector<uint8_t> bytes = zip.build();
        const size_t at = zip.layout().centralHeaders[c.entry] + c.field;
        // Method and flags are 2-byte fields; writing 4 bytes would change the neighbouring field
        // as well.
        if (c.width == 2) {
            ZipBuilder::put16(bytes, at, static_cast<uint16_t>(c.value));
        } else {
            ZipBuilder::put32(bytes, at, c.value);
        }
        std::string error;
        std::unique_ptr<ZipArchive> archive = ZipArchive::openBytes(bytes, error);
        // The archive has to open in spite of the patch, or the case would not test reading at
        // all.
        ASSERT_NE(archive, nullptr) << error;
        // Filled beforehand, so that the check below shows a failed read emptying the buffer
        // instead of leaving old bytes in it.
        std::vector<uint8_t> out{1, 2, 3};
        const ZipArchive::Entry& entry = archive->getEntries()[c.entry];
        EXPECT_FALSE(archive->read(entry, out, error));
        EXPECT_TRUE(out.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Entry 3 is not patched in any case, so it must read normally even after the failure.
        EXPECT_EQ(readEntry(*archive, "assets/empty.txt", error), "") << "the other entries still read";
    }
}

TEST(ZipArchive, OpenFileSaysWhyAFileIsNoArchive) {
    TempAssetDir dir;
    // Writing a file inside it is what creates the folder that is opened below.
    dir.write("folder/file", "x");
    dir.write("text.apk", "This is not a zip archive, only text long enough to hold an end record.");
    std::string error;
    EXPECT_EQ(ZipArchive::openFile(dir.path() + "/missing.apk", error), nullptr);
    // The system's own text for a missing file is passed on, so this check depends on the
    // platform's wording.
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(ZipArchive::openFile(dir.path() + "/folder", error), nullptr);
    EXPECT_EQ(error, "not a regular file");
    // The text is longer than an end record, so the search for one really runs and the reason is
    // not that the file is too short.
    EXPECT_EQ(ZipArchive::openFile(dir.path() + "/text.apk", error), nullptr);
    EXPECT_EQ(error, "has no end of central directory record");
}
