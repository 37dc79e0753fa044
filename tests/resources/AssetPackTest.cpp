/*
 * Checks the asset files that the games load, and the assetgen code that reads their manifest,
 * levels and catalogue. The AssetPack fixture loads the catalogue first, because the manifest is
 * read against its game folders, and then keeps the manifest for the test. One test ties the
 * manifest's sizes to the headers of the real PNG files, which lets the layout test work from the
 * manifest alone. Others open plists, sounds, fonts and level files under the asset root and look
 * at their contents. The tests without the fixture feed small broken texts to the parsers and
 * expect a message that names the culprit and the reason.
 */
#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/LevelFile.h"
#include "tools/assetgen/Manifest.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using assetgen::Manifest;
using assetgen::ManifestEntry;

namespace {

// Every file the games load, written out here on purpose rather than read from the manifest, so a
// path dropped or misspelt in the manifest fails this test.
const char* const kLoadedPaths[] = {"common/bgPause.png",
                                    "common/bgNormal.png",
                                    "common/bgSelected.png",
                                    "common/bgScore.png",
                                    "common/score.png",
                                    "common/close.png",
                                    "common/gift.png",
                                    "common/cha.png",
                                    "common/cha1.png",
                                    "common/cha2.png",
                                    "common/cha3.png",
                                    "common/cha4.png",
                                    "loading.png",
                                    "bg.png",
                                    "fonts/UVNBanhMi.TTF",
                                    "h2/Marker Felt.ttf",
                                    "h3/Marker Felt.ttf",
                                    "sound/music.mp3",
                                    "sound/jump1.mp3",
                                    "sound/jump2.mp3",
                                    "sound/chewinng.mp3",
                                    "sound/time-pick.mp3",
                                    "sound/timer-stop.mp3",
                                    "g1/bg.png",
                                    "g1/ground.png",
                                    "g1/clock.png",
                                    "g1/it7.png",
                                    "g1/it1.png",
                                    "g1/it2.png",
                                    "g1/it3.png",
                                    "g1/it4.png",
                                    "g1/it5.png",
                                    "g1/timeBg.png",
                                    "g1/B1.png",
                                    "g1/menuBg.png",
                                    "g2/bg0.png",
                                    "g2/bg2.png",
                                    "g2/bg3.png",
                                    "g2/bg4.png",
                                    "g2/cloud.png",
                                    "g2/g1.png",
                                    "g2/g2.png",
                                    "g2/clock.png",
                                    "g2/left.png",
                                    "g2/right.png",
                                    "g2/pause.png",
                                    "g2/bgTime.png",
                                    "g2/bgScore.png",
                                    "g3/bg.png",
                                    "g3/c.png",
                                    "g3/dia.png",
                                    "g3/1.png",
                                    "g3/2.png",
                                    "g3/3.png",
                                    "g3/4.png",
                                    "g3/5.png",
                                    "g3/i1.png",
                                    "g3/i2.png",
                                    "g3/i3.png",
                                    "g3/i4.png",
                                    "g3/i5.png",
                                    "g3/pause.png",
                                    "g3/bgTime.png",
                                    "g3/bgScore.png",
                                    "g4/bg.png",
                                    "g4/bg1.png",
                                    "g4/bg2.png",
                                    "g4/bg3.png",
                                    "g4/g1_1.png",
                                    "g4/g1_2.png",
                                    "g4/g2_1.png",
                                    "g4/g2_2.png",
                                    "g4/g3_1.png",
                                    "g4/g3_2.png",
                                    "g4/clock.png",
                                    "g4/fx1.png",
                                    "g4/C1.png",
                                    "g4/C2.png",
                                    "g4/C3.png",
                                    "g4/C4.png",
                                    "g4/C5.png",
                                    "g4/C6.png",
                                    "g4/n1.png",
                                    "g4/n2.png",
                                    "g4/n3.png",
                                    "g4/n4.png",
                                    "g4/n5.png",
                                    "g4/n6.png",
                                    "g4/n7.png",
                                    "g4/n8.png",
                                    "g4/n9.png",
                                    "g4/n10.png",
                                    "g4/n11.png",
                                    "g4/btn1_1.png",
                                    "g4/btn1_2.png",
                                    "g4/btn2_1.png",
                                    "g4/btn2_2.png",
                                    "g4/pause.png",
                                    "g4/bgTime.png",
                                    "g4/bgScore.png",
                                    "h1/bg 0.png",
                                    "h1/char.png",
                                    "h1/char.plist",
                                    "h1/leg.png",
                                    "h1/dat1.png",
                                    "h1/dat2.png",
                                    "h1/dat3.png",
                                    "h1/stick.png",
                                    "h1/dot.png",
                                    "h1/ChuChiNhuoc.png",
                                    "h1/may1.png",
                                    "h1/may2.png",
                                    "h1/thuyen1.png",
                                    "h1/thuyen2.png",
                                    "h1/o diem.png",
                                    "h1/btnPause.png",
                                    "h1/sound/bg_sea.mp3",
                                    "h1/sound/stick_grow_loop.wav",
                                    "h1/sound/fall.wav",
                                    "h1/sound/victory.wav",
                                    "h1/sound/dead.wav",
                                    "h2/bg.png",
                                    "h2/b0.png",
                                    "h2/b1.png",
                                    "h2/b2.png",
                                    "h2/b3.png",
                                    "h2/b4.png",
                                    "h2/b.png",
                                    "h2/g0.png",
                                    "h2/g1.png",
                                    "h2/g2.png",
                                    "h2/g3.png",
                                    "h2/g4.png",
                                    "h2/g.png",
                                    "h2/o0.png",
                                    "h2/o1.png",
                                    "h2/o2.png",
                                    "h2/o3.png",
                                    "h2/o4.png",
                                    "h2/o.png",
                                    "h2/p0.png",
                                    "h2/p1.png",
                                    "h2/p2.png",
                                    "h2/p3.png",
                                    "h2/p4.png",
                                    "h2/p.png",
                                    "h2/o diem.png",
                                    "h2/pause.png",
                                    "h2/spark.png",
                                    "h2/LavaFlow.plist",
                                    "h2/lvl.json",
                                    "h2/bg_country.mp3",
                                    "h2/perfect.mp3",
                                    "h2/stick_grow_loop.wav",
                                    "h3/bg.png",
                                    "h3/b0.png",
                                    "h3/b1.png",
                                    "h3/b2.png",
                                    "h3/b3.png",
                                    "h3/b4.png",
                                    "h3/b.png",
                                    "h3/g0.png",
                                    "h3/g1.png",
                                    "h3/g2.png",
                                    "h3/g3.png",
                                    "h3/g4.png",
                                    "h3/g.png",
                                    "h3/o0.png",
                                    "h3/o1.png",
                                    "h3/o2.png",
                                    "h3/o3.png",
                                    "h3/o4.png",
                                    "h3/o.png",
                                    "h3/p0.png",
                                    "h3/p1.png",
                                    "h3/p2.png",
                                    "h3/p3.png",
                                    "h3/p4.png",
                                    "h3/p.png",
                                    "h3/o diem.png",
                                    "h3/pause.png",
                                    "h3/spark.png",
                                    "h3/LavaFlow.plist",
                                    "h3/lvl.json",
                                    "h3/bg_country.mp3",
                                    "h3/perfect.mp3",
                                    "h3/stick_grow_loop.wav",
                                    "h3/mu0.png",
                                    "h3/mu1.png",
                                    "h3/mu2.png",
                                    "h3/mu3.png",
                                    "h3/kick.wav",
                                    "h4/bg0.png",
                                    "h4/bg1.png",
                                    "h4/line.png",
                                    "h4/cha0.png",
                                    "h4/cha1.png",
                                    "h4/cha2.png",
                                    "h4/cha3.png",
                                    "h4/cha4.png",
                                    "h4/cha5.png",
                                    "h4/cha6.png",
                                    "h4/cha7.png",
                                    "h4/cha.png",
                                    "h4/c1.png",
                                    "h4/c2.png",
                                    "h4/c3.png",
                                    "h4/c4.png",
                                    "h4/c5.png",
                                    "h4/c6.png",
                                    "h4/c7.png",
                                    "h4/c8.png",
                                    "h4/f1.png",
                                    "h4/f2.png",
                                    "h4/f3.png",
                                    "h4/f4.png",
                                    "h4/f5.png",
                                    "h4/f6.png",
                                    "h4/f7.png",
                                    "h4/f8.png",
                                    "h4/ninja.png",
                                    "h4/ar.png",
                                    "h4/t1.png",
                                    "h4/t3.png",
                                    "h4/manh.png",
                                    "h4/v_big.png",
                                    "h4/v_small.png",
                                    "h4/xu.png",
                                    "h4/bigxu.png",
                                    "h4/diem.png",
                                    "h4/otien.png",
                                    "h4/gui.png",
                                    "h4/btnok.png",
                                    "h4/btnX.png",
                                    "h4/bgMenu.png",
                                    "h4/gift.png",
                                    "h4/pause.png",
                                    "h4/bg_country.mp3",
                                    "h4/stick_grow_loop.wav",
                                    "h4/pop_1.mp3",
                                    "h4/slice_fruit.mp3",
                                    "h4/victory.wav"};

// These names are not in the list above because they are no files of their own: each is a key in
// h1/char.plist that stands for a rectangle of h1/char.png.
const char* const kAtlasFrames[] = {
    "h1/run/minhf_00000.png", "h1/run/minhf_00001.png", "h1/run/minhf_00002.png", "h1/run/minhf_00003.png",
    "h1/run/minhf_00004.png", "h1/nhun/nhun_00000.png", "h1/nhun/nhun_00001.png", "h1/nhun/nhun_00002.png",
    "h1/nhun/nhun_00003.png", "h1/nhun/nhun_00004.png",
};

// Binary mode keeps the bytes as they are, which the signature checks rely on. A missing file
// gives an empty string, so callers check the size or search for text that must be there.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the size from the first 24 bytes without decoding the picture: the signature, then the
// IHDR chunk with the width at byte 16 and the height at byte 20. A file that is too short or has
// other markers gives false and leaves w and h untouched.
bool pngSize(const fs::path& file, int& w, int& h) {
    std::string b = readAll(file);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0 || b.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    // Joins four bytes with the highest first: 00 00 02 D0 gives 2 * 256 + 208 = 720. Each goes
    // through uint8_t before it is widened, because where char is signed D0 would turn into
    // FFFFFFD0 and overwrite the higher bytes.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
               (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
    };
    w = static_cast<int>(be32(16));
    h = static_cast<int>(be32(20));
    return true;
}

class AssetPack : public ::testing::Test {
protected:
    // Runs before each AssetPack test. A failed assertion here keeps the test body from running,
    // so the tests can count on a loaded manifest.
    void SetUp() override {
        std::string error;
        auto catalogue = assetgen::Catalogue::load(CATALOGUE_FILE, error);
        ASSERT_TRUE(catalogue) << error;
        // The folders of the games come from the catalogue, so it has to be loaded before the
        // manifest.
        auto loaded = Manifest::load(MANIFEST_FILE, catalogue->gameFolders(), error);
        ASSERT_TRUE(loaded) << error;
        manifest = *loaded;
    }
    // Looks a path up in the manifest. An unknown path fails the test but still returns a blank
    // entry, so the checks that follow have something to read instead of a null pointer. The
    // reference stays good as long as the manifest is not changed, which no test does after SetUp.
    const ManifestEntry& entry(const std::string& path) {
        const ManifestEntry* e = manifest.find(path);
        EXPECT_NE(e, nullptr) << path << " is not in the manifest";
        // Static, because the reference to it outlives the call.
        static const ManifestEntry none;
        return e ? *e : none;
    }
    Manifest manifest;
    // The paths in the manifest, the plists and the lists above are all counted from this folder.
    fs::path root = ASSET_DIR;
};

// Goes from the written-out list to the manifest and to the disk, so a path has to be known in
// both places. Files other than PNG only have to exist and hold something; later tests look into
// the sounds, fonts, levels and plists.
TEST_F(AssetPack, EveryLoadedPathExistsWithTheManifestSize) {
    for (const char* path : kLoadedPaths) {
        SCOPED_TRACE(path);
        const ManifestEntry& e = entry(path);
        // Ends the whole test at the first missing file, since the size query below needs one; the
        // trace above says which path it was.
        ASSERT_TRUE(fs::is_regular_file(root / path));
        EXPECT_GT(fs::file_size(root / path), 0u);
        if (fs::path(path).extension() == ".png") {
            int w = 0, h = 0;
            ASSERT_TRUE(pngSize(root / path, w, h));
            // The other tests trust the manifest's width and height, and this comparison is what
            // makes them speak for the real pictures.
            EXPECT_EQ(w, e.width);
            EXPECT_EQ(h, e.height);
        }
    }
}

// The numbers here repeat positions and spacings of the game layouts. Whoever moves something in a
// layout has to change the matching number here, and a picture of a new size has to stay inside
// these limits.
TEST_F(AssetPack, SizesFitTheLayouts) {
    auto& line = entry("h4/line.png");
    EXPECT_EQ(line.width, 64);
    // Twelve segments have to fill 1280 while the thirteenth is being recycled, so a segment is at
    // least 107 high: 12 * 107 = 1284, but 12 * 106 = 1272.
    EXPECT_GE(line.height * 12, 1280) << "13 wall segments must cover the screen with one to recycle";
    auto& stick = entry("h1/stick.png");
    EXPECT_EQ(stick.width, stick.height);
    // Fixed panel positions (460, 490), and the rows at 400, 380, 280, 130 and 120 fall inside.
    for (const char* panel : {"common/bgPause.png", "h4/bgMenu.png"}) {
        SCOPED_TRACE(panel);
        auto& p = entry(panel);
        auto& close = entry("common/close.png");
        // The button is centred on its position, so half of it reaches past 460. One that is 80
        // wide ends at 500, and the panel must be at least that wide.
        EXPECT_LE(460 + close.width / 2, p.width);
        EXPECT_LE(490 + close.height / 2, p.height);
        auto& button = entry("common/bgNormal.png");
        EXPECT_LE(button.width, p.width);
        // Heights count from the bottom of the panel, and the upper 90 are kept free. A button 100
        // high, centred at 380, reaches 430, so the panel must be at least 520 high.
        EXPECT_LE(380 + button.height / 2, p.height - 90) << "the START row must stay below the title";
        // The lowest row is centred at 120 and must not hang out of the panel. The halving drops
        // the remainder, so 241 is the greatest height that passes: 120 - 120 = 0.
        EXPECT_GE(120 - entry("h4/gift.png").height / 2, 0);
    }
    // With equal sizes, the limits checked above for bgNormal hold for bgSelected as well.
    EXPECT_EQ(entry("common/bgNormal.png").width, entry("common/bgSelected.png").width);
    EXPECT_EQ(entry("common/bgNormal.png").height, entry("common/bgSelected.png").height);
    // Four letters, two games and five numbers make 40 pictures. Each must be 130 to 146 wide and
    // 140 to 155 high, which keeps it smaller than the 147 by 157 cell that the level test reckons
    // with.
    for (char c : std::string("bgop")) {
        for (const char* game : {"h2", "h3"}) {
            for (int f = 0; f <= 4; ++f) {
                std::string path = std::string(game) + "/" + c + std::to_string(f) + ".png";
                SCOPED_TRACE(path);
                auto& d = entry(path);
                EXPECT_LT(d.width, 147);
                EXPECT_GE(d.width, 130);
                EXPECT_LT(d.height, 156);
                EXPECT_GE(d.height, 140);
            }
        }
    }
    // Both pieces share one limit, 190 wide and 100 high, and may fill it exactly.
    for (const char* piece : {"g2/g1.png", "g2/g2.png"}) {
        EXPECT_LE(entry(piece).width, 190);
        EXPECT_LE(entry(piece).height, 100);
    }
    EXPECT_LT(entry("g3/dia.png").width, 170);
    // Strictly less than the spacing, so that neighbours keep a gap: at 219 wide there is 1 left
    // between them.
    EXPECT_LT(entry("g3/i1.png").width, 220) << "food buttons stand 220 apart";
    // Covers six pictures, g4/g1_1.png to g4/g3_2.png.
    for (int s = 1; s <= 3; ++s) {
        for (int st = 1; st <= 2; ++st) {
            EXPECT_LE(entry("g4/g" + std::to_string(s) + "_" + std::to_string(st) + ".png").width, 170);
        }
    }
    for (const char* bg :
         {"g1/bg.png", "g2/bg0.png", "g3/bg.png", "h1/bg 0.png", "h2/bg.png", "h3/bg.png", "h4/bg0.png"}) {
        SCOPED_TRACE(bg);
        // 1080 is the widest screen these checks allow for and 1280 the height, so one background
        // covers it without a second copy.
        EXPECT_GE(entry(bg).width, 1080);
        EXPECT_GE(entry(bg).height, 1280);
    }
    // Three recycled tiles cover the widest screen even while the first slides off.
    for (const char* tile : {"g4/bg.png", "g4/bg1.png", "g4/bg2.png", "g4/bg3.png"}) {
        // The tile that is sliding off counts for nothing, so the other two have to span 1080 and
        // each must be at least 540 wide.
        EXPECT_GE(2 * entry(tile).width, 1080) << tile;
    }
    // Ten pieces set 1 apart must cover the screen plus one whole piece, so that one can be off
    // screen. That takes a width of 119: 10 * 120 = 1200 against 1080 + 119 = 1199. At 118 it
    // would be 1190 against 1198.
    EXPECT_GE(10 * (entry("g3/c.png").width + 1), 1080 + entry("g3/c.png").width);
    EXPECT_GE(entry("h4/bg1.png").width, 1080);
    for (const char* wide : {"g2/bg2.png", "g2/bg3.png", "g2/bg4.png"}) {
        EXPECT_GE(entry(wide).width, 1080) << wide;
    }
}

// Checks the sheet as text: the plist must name its picture, list every runner frame and keep each
// frame's rectangle inside the picture.
TEST_F(AssetPack, FrameSheetHoldsEveryRunnerFrame) {
    std::string plist = readAll(root / "h1/char.plist");
    // The tags are matched without any space between them, so a plist with line breaks between key
    // and value would not pass, here or in the searches below.
    EXPECT_NE(plist.find("<key>textureFileName</key><string>h1/char.png</string>"), std::string::npos);
    int aw = 0, ah = 0;
    ASSERT_TRUE(pngSize(root / "h1/char.png", aw, ah));
    for (const char* frame : kAtlasFrames) {
        SCOPED_TRACE(frame);
        // Closing the key in the search keeps a longer name that starts alike from matching.
        auto at = plist.find(std::string("<key>") + frame + "</key>");
        ASSERT_NE(at, std::string::npos);
        // Searches from the frame's own key onwards, so it finds the first such value after it.
        // This needs the frame's numbers to follow its name, before those of the next frame.
        auto value = [&](const char* key) {
            auto k = plist.find(std::string("<key>") + key + "</key><integer>", at);
            // Skips 21 characters to reach the number: 5 for the opening key tag, 1 for the name
            // and 15 for the two tags after it. It therefore works for names of one letter only.
            // The number ends at the next tag, where stoi stops by itself.
            return std::stoi(plist.substr(k + std::string("<key>").size() + 1 + 15));
        };
        int x = value("x"), y = value("y"), w = value("w"), h = value("h");
        EXPECT_GT(w, 0);
        // A frame may touch the edge but not cross it: in a sheet 512 wide, one at x = 400 can be
        // 112 wide at most.
        EXPECT_LE(x + w, aw);
        EXPECT_LE(y + h, ah);
    }
}

TEST_F(AssetPack, ParticlesAreAShortBurstWithTheirTexture) {
    for (const char* game : {"h2", "h3"}) {
        std::string plist = readAll(root / game / "LavaFlow.plist");
        for (const char* key :
             {"duration", "emissionRate", "maxParticles", "particleLifespan", "angleVariance", "speed",
              "gravityy", "startParticleSize", "finishColorAlpha"}) {
            // Only the presence and the type are checked, not the amount. The value has to be
            // written as a real, so a whole number in an integer tag fails.
            EXPECT_NE(plist.find(std::string("<key>") + key + "</key><real>"), std::string::npos) << key;
        }
        const std::string tag = "<key>textureFileName</key><string>";
        auto t = plist.find(tag);
        ASSERT_NE(t, std::string::npos);
        // Moves from the start of the tag to the first character of the path, which then runs up
        // to the closing tag.
        t += tag.size();
        std::string texture = plist.substr(t, plist.find("</string>", t) - t);
        // The texture's path starts at the asset root, not at the folder of the plist that names
        // it.
        EXPECT_TRUE(fs::is_regular_file(root / texture)) << texture;
    }
}

// Compares the first bytes of each sound with its extension, so a file that was merely renamed to
// the other format is caught.
TEST_F(AssetPack, SoundsCarryTheFormatTheirNameSays) {
    for (const char* path : kLoadedPaths) {
        std::string ext = fs::path(path).extension();
        if (ext != ".wav" && ext != ".mp3") {
            continue;
        }
        SCOPED_TRACE(path);
        std::string b = readAll(root / path);
        // Also guards the reads below, which go as far as byte 12 and must not run past the end.
        ASSERT_GT(b.size(), 200u);
        if (ext == ".wav") {
            // The four bytes between the two markers hold a length, which differs from file to
            // file and is not looked at.
            EXPECT_EQ(b.substr(0, 4), "RIFF");
            EXPECT_EQ(b.substr(8, 4), "WAVE");
        } else {
            bool id3 = b.compare(0, 3, "ID3") == 0;
            // An MP3 without a leading tag starts right away with a frame, whose first eleven bits
            // are all set: FF, then a byte with its top three bits on. FB passes, since FB & E0 is
            // E0. The casts matter where char is signed, because FF would otherwise read as -1 and
            // never match.
            bool sync = uint8_t(b[0]) == 0xff && (uint8_t(b[1]) & 0xe0) == 0xe0;
            EXPECT_TRUE(id3 || sync);
        }
    }
}

TEST_F(AssetPack, FontsAreRealFontsWithTheirLicence) {
    for (const char* path : {"fonts/UVNBanhMi.TTF", "h2/Marker Felt.ttf", "h3/Marker Felt.ttf"}) {
        SCOPED_TRACE(path);
        std::string b = readAll(root / path);
        ASSERT_GE(b.size(), 4u);
        // The first signature starts with a zero byte, so its length is given; without it the
        // string would end before the first character and be empty. The second one marks OpenType
        // fonts with CFF outlines.
        bool sfnt = b.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 || b.compare(0, 4, "OTTO") == 0;
        EXPECT_TRUE(sfnt);
        // Cuts the extension at the last dot, so "h2/Marker Felt.ttf" leads to "h2/Marker
        // Felt-LICENSE.txt". Each font needs a licence beside it under that name, and a missing
        // one reads as empty and fails the search.
        std::string stem = std::string(path).substr(0, std::string(path).rfind('.'));
        EXPECT_NE(readAll(root / (stem + "-LICENSE.txt")).find("Open Font License"), std::string::npos);
    }
}

TEST_F(AssetPack, LevelFilesStartSmallAndFitTheScreen) {
    struct Case {
        const char* path;
        // The kind of level file, which decides the rules that LevelFile::check applies.
        const char* game;
    } cases[] = {{"h2/lvl.json", "colours"}, {"h3/lvl.json", "hats"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string json = readAll(root / c.path);
        // An empty answer means that the file is accepted; otherwise the text is the reason and
        // shows up in the failure.
        EXPECT_EQ(assetgen::LevelFile::check(json, c.game), "");
        rapidjson::Document doc;
        doc.Parse(json.c_str());
        ASSERT_TRUE(doc.IsObject());
        int previous = 0;
        for (int n = 1; n <= 10; ++n) {
            // The levels are keyed by their number as text. Of each array, the second number
            // counts the rows and the third the columns.
            const auto& v = doc[std::to_string(n).c_str()];
            int cells = v[1].GetInt() * v[2].GetInt();
            // Levels may stay the same size but never shrink; starting from 0 lets the first one
            // through.
            EXPECT_GE(cells, previous) << "level " << n << " is smaller than the one before";
            previous = cells;
            // At 147 a column, four columns take 588 and fit, while five would need 735.
            EXPECT_LE(v[2].GetInt() * 147, 720);
            // 200 of the height is kept free, which leaves 1080: six rows take 942, seven would
            // need 1099.
            EXPECT_LE(v[1].GetInt() * 157, 1280 - 200);
        }
        // The first level must be a small one, at most four cells such as 2 by 2.
        EXPECT_LE(doc["1"][1].GetInt() * doc["1"][2].GetInt(), 4);
    }
}

TEST(LevelFileCheck, RejectsWhatTheGamesCannotPlay) {
    struct Case {
        const char* game;
        // Put into the JSON text as it stands, so that it can hold what a typed field could not,
        // such as 1.5 for a count.
        const char* level1;
        const char* reason;
    } cases[] = {
        {"colours", "[3, 2, 2]", "base colour count"}, {"colours", "[2, 0, 2]", "at least 1"},
        {"colours", "[2, 2, 5]", "does not fit"},      {"hats", "[2, 2, 2]", "plus 3"},
        {"hats", "[1, 1.5, 2]", "integers"},
    };
    for (const auto& c : cases) {
        std::string json = std::string("{\"1\": ") + c.level1;
        // The other nine levels are all the same plain one, so level 1 is the one the message has
        // to blame.
        for (int n = 2; n <= 10; ++n) {
            json += ", \"" + std::to_string(n) + "\": [1, 2, 2]";
        }
        json += "}";
        std::string why = assetgen::LevelFile::check(json, c.game);
        // Looks for a part of the message only, so the rest of its wording can change without
        // breaking the test.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.level1 << ": " << why;
        EXPECT_NE(why.find("level \"1\""), std::string::npos) << why;
    }
    // A file that stops after level 1 is refused too, and the message names the first level that
    // is absent.
    EXPECT_NE(assetgen::LevelFile::check("{\"1\": [1, 1, 1]}", "colours").find("\"2\": missing"),
              std::string::npos);
}

// The games' own folders in the cases below; the shared ones are always allowed.
const std::set<std::string> kGameFolders = {"g1", "h1"};

TEST(ManifestCheck, NamesTheAssetAndTheReason) {
    struct Case {
        // One or more whole manifest lines. Some faults show only between lines, such as a path
        // listed twice or a frame too large for its atlas: 30 wide in a sheet of 20.
        const char* text;
        const char* reason;
    } cases[] = {
        {"\"g1/x.png\" 10x10 sparkle_unicorn\n", "unknown recipe"},
        {"\"g1/x.png\" 10by10 coin\n", "is not WIDTHxHEIGHT"},
        {"\"g1/x.png\" 0x10 coin\n", "outside 1 to"},
        {"\"g1/x.png\" 9000x10 coin\n", "outside 1 to"},
        {"\"../x.png\" 10x10 coin\n", "'..'"},
        {"\"/g1/x.png\" 10x10 coin\n", "relative"},
        {"\"zz/x.png\" 10x10 coin\n", "not one the games load"},
        {"\"g1/x.jpg\" 10x10 coin\n", ".png"},
        {"\"g1/x.png\" 10x10 clock variant=huge\n", "not one of"},
        {"\"g1/x.png\" 10x10 clock\n", "needs the parameter 'variant'"},
        {"\"g1/x.png\" 10x10 coin size=3\n", "takes no parameter"},
        {"\"sound/x.mp3\" 10x10 sound clip=pop\n", "write '-'"},
        {"\"g1/x.png\" 10x10 coin\n\"g1/x.png\" 10x10 coin\n", "listed twice"},
        {"\"g1/a.png\" 10x10 coin in=g1/b.png\n", "does not name an atlas"},
        {"\"h1/s.png\" 20x10 atlas sheet=h1/s.plist\n\"h1/s.plist\" - framesheet atlas=h1/s.png\n"
         "\"h1/f.png\" 30x10 stick in=h1/s.png\n",
         "does not fit"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Manifest::parse gives no value when it refuses a text and puts the reason into error.
        EXPECT_FALSE(Manifest::parse(c.text, kGameFolders, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find("manifest line"), std::string::npos) << error;
        std::string text = c.text;
        // Takes the first path of the text with both its quotes: the search starts at 1 to pass
        // the opening quote, and the 1 added keeps the closing one. In the atlas case the first
        // line is the sheet, so the message about the frame has to name "h1/s.png" as well.
        std::string quotedPath = text.substr(0, text.find('"', 1) + 1);
        EXPECT_NE(error.find(quotedPath), std::string::npos) << "the message names the asset: " << error;
    }
}

// Only the first folder of a path counts: g9/sub/x.png is accepted when g9 belongs to a game,
// while sub/g9/x.png is not. Paths in common or sound, or in no folder, pass even when there are
// no game folders.
TEST(ManifestCheck, AnAssetFolderIsSharedOrOneOfTheGamesOwn) {
    struct Case {
        const char* path;
        std::set<std::string> gameFolders;
        bool accepted;
    } cases[] = {
        {"common/x.png", {}, true},      {"sound/x.png", {}, true},        {"x.png", {}, true},
        {"g9/x.png", {"g1"}, false},     {"g9/x.png", {"g1", "g9"}, true}, {"g9/sub/x.png", {"g9"}, true},
        {"sub/g9/x.png", {"g9"}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        // Size and recipe are the same valid ones in every case, so the path alone decides the
        // outcome.
        const std::string line = std::string("\"") + c.path + "\" 10x10 coin\n";
        EXPECT_EQ(Manifest::parse(line, c.gameFolders, error).has_value(), c.accepted)
            << c.path << ": " << error;
    }
}

TEST(CatalogueFile, GivesEachGamesFoldersAndRefusesWhatIsNotATable) {
    // The process number keeps test processes that run at the same time from writing over each
    // other's file.
    const fs::path file =
        fs::temp_directory_path() / ("assetgen-catalogue-" + std::to_string(::getpid()) + ".json");
    // Replaces the whole file on each call. The stream closes at the end of the statement, so the
    // text is complete before the next load.
    auto write = [&](const std::string& text) {
        std::ofstream(file, std::ios::trunc) << text;
    };
    write(R"({"startGame": 2, "games": [
        {"number": 1, "code": "g1", "backdrop": "a/b.png", "figure": "a/c.png", "folders": ["a"]},
        {"number": 2, "code": "g2", "backdrop": "d/b.png", "figure": "d/c.png", "folders": ["d", "e"]}]})");
    std::string error;
    auto catalogue = assetgen::Catalogue::load(file.string(), error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(catalogue->startGame, 2);
    ASSERT_EQ(catalogue->games.size(), 2u);
    EXPECT_EQ(catalogue->games[1].code, "g2");
    // The folders of all games come together in one set, including both of those that the second
    // game lists.
    EXPECT_EQ(catalogue->gameFolders(), (std::set<std::string>{"a", "d", "e"}));

    // In turn: nothing at all, an array in place of the object, no start game, a game with only
    // its number, and a folder that is not a string.
    const char* broken[] = {
        "",
        "[]",
        R"({"games": []})",
        R"({"startGame": 1, "games": [{"number": 1}]})",
        R"({"startGame": 1, "games": [{"number": 1, "code": "g1", "backdrop": "b", "figure": "f", "folders": [3]}]})",
    };
    for (const char* text : broken) {
        write(text);
        EXPECT_FALSE(assetgen::Catalogue::load(file.string(), error)) << text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << "the message names the file: " << error;
    }
    // Clears up and at the same time sets up the last case, a catalogue that does not exist.
    fs::remove(file);
    EXPECT_FALSE(assetgen::Catalogue::load(file.string(), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

} // namespace
