/*
 * Checks how sprites get their pictures: from image files, from frames of a plist sheet and from
 * textures handed over directly. The tests write images and sheets into a temporary asset folder,
 * load them through the caches, then step a frame and read size, texture, coordinates and colour
 * from the draw list. Input that cannot be used must give an empty sprite or add no frames, and be
 * logged once. The texture and frame caches are shared between tests, so file and frame names have
 * to be unique.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/PlistValue.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/BlankPng.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryCap.h"
#include "tests/support/TempAssetDir.h"

using namespace engine;

namespace {

// Wraps the frame entries unchanged, which lets a test pass malformed ones and still have a valid
// sheet around them.
std::string sheet(const std::string& frames, const std::string& atlas) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + atlas +
           "</string></dict></dict></plist>";
}

// One entry for sheet(). The rectangle is in pixels of the atlas, with y counted from the top of
// the image.
std::string frame(const std::string& name, int x, int y, int w, int h) {
    return "<key>" + name + "</key><dict><key>x</key><integer>" + std::to_string(x) +
           "</integer><key>y</key><integer>" + std::to_string(y) + "</integer><key>w</key><integer>" +
           std::to_string(w) + "</integer><key>h</key><integer>" + std::to_string(h) + "</integer></dict>";
}

} // namespace

class SpriteTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        files.useAsAssetRoot();
        // Each test gets its own file names: the caches outlive the fixture on purpose.
        prefix = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // Puts the test's name in front, so "a.png" in two tests gives two cache entries. Frame names
    // go through it as well, because the frame cache is shared in the same way.
    std::string path(const std::string& name) const { return prefix + "/" + name; }

    TempAssetDir files;
    std::string prefix;
};

TEST_F(SpriteTest, ImageGivesItsPixelSizeAndTheCacheSharesTheTexture) {
    files.writePng(path("a.png"), 30, 20, Color4B{10, 20, 30, 255});
    Sprite* first = Sprite::create(path("a.png"));
    Sprite* second = Sprite::create(path("a.png"));
    EXPECT_EQ(first->getContentSize(), Size(30, 20));
    // The same pointer twice: the second sprite did not get a texture of its own.
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(first->getImagePath(), path("a.png"));
    EXPECT_EQ(first->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    const Texture* texture = first->getTexture();
    EXPECT_EQ(texture->getPixelsWide(), 30);
    // Four bytes for each pixel, 2400 in all. This has to be an ASSERT, as the lines below index
    // into the data.
    ASSERT_EQ(texture->getPixels().size(), 30u * 20u * 4u);
    EXPECT_EQ(texture->getPixels()[0], 10);
    EXPECT_EQ(texture->getPixels()[2], 30);
}

TEST_F(SpriteTest, MissingAndBrokenImagesLogOnceAndGiveEmptySprites) {
    files.write(path("broken.png"), "not a png at all");
    // The second round asks for the same two names again. Failures are remembered, so the log ends
    // with 2 lines rather than 4.
    for (int i = 0; i < 2; ++i) {
        Sprite* missing = Sprite::create(path("missing.png"));
        Sprite* broken = Sprite::create(path("broken.png"));
        ASSERT_NE(missing, nullptr);
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(missing->getContentSize(), Size::ZERO);
        EXPECT_EQ(broken->getContentSize(), Size::ZERO);
        scene()->addChild(missing);
        scene()->addChild(broken);
    }
    step();
    EXPECT_TRUE(Director::getInstance()->getDrawList().empty());
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_EQ(logLines()[0], "-9001: image not found: " + path("missing.png"));
    EXPECT_NE(logLines()[1].find("-9002: image " + path("broken.png")), std::string::npos);
}

TEST_F(SpriteTest, ImagesBeyondTheLimitsAreRefusedBeforeTheirPixelsAreAllocated) {
    // One image file with the outcome it must have; the reason is a piece of the expected log
    // line.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason; // null: accepted
    };
    // "wide.png" is one pixel over the longest side allowed and "edge.png" is exactly on it.
    // "many.png" has both sides within that limit but 16,004,000 pixels, so its total is what gets
    // it refused. "long.png" is one byte over the file size limit and never gets as far as its
    // contents.
    const Case cases[] = {
        {"header.png", pngHeaderOnly(32767, 32767), "32767 x 32767 pixels is too large"},
        {"huge.png", blankPng(16384, 16384), "16384 x 16384 pixels is too large"},
        {"wide.png", blankPng(4097, 1), "4097 x 1 pixels is too large"},
        {"many.png", blankPng(4000, 4001), "4000 x 4001 pixels is too large"},
        {"long.png", std::string(kMaxImageFileBytes + 1, 'x'), "larger than 4194304 bytes"},
        {"edge.png", blankPng(4096, 1), nullptr},
    };
    TextureCache* cache = Director::getInstance()->getTextureCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.write(path(c.name), c.bytes);
        // A gigabyte is more than the game needs and less than any of these would take.
        const CappedRun run = runWithMemoryCap(size_t{1} << 30, [&] {
            // Compares in both directions: a refused image must come back empty, and the accepted
            // one must not.
            return cache->addImage(path(c.name))->isEmpty() == (c.reason != nullptr);
        });
        EXPECT_TRUE(run.ok) << run.how;
        const Texture* texture = cache->addImage(path(c.name));
        EXPECT_EQ(texture->isEmpty(), c.reason != nullptr);
        if (c.reason) {
            // back() on an empty list is undefined, so the test stops here if nothing was logged.
            ASSERT_FALSE(logLines().empty());
            EXPECT_NE(logLines().back().find("-9002: image " + path(c.name)), std::string::npos)
                << logLines().back();
            EXPECT_NE(logLines().back().find(c.reason), std::string::npos) << logLines().back();
        }
    }
}

TEST_F(SpriteTest, ARendererWithSmallerTexturesLowersTheLargestImage) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // The wide image sits exactly on the limit of 64 and passes; the tall one is over it by a
    // single pixel. Between them they cover both width and height.
    files.writePng(path("fits.png"), 64, 2);
    files.writePng(path("over.png"), 2, 65);
    cache->setRendererMaxSide(64);
    EXPECT_EQ(cache->getMaxImageSide(), 64);
    EXPECT_FALSE(cache->addImage(path("fits.png"))->isEmpty());
    EXPECT_TRUE(cache->addImage(path("over.png"))->isEmpty());
    // The smaller of the two limits applies, so a generous renderer changes nothing.
    cache->setRendererMaxSide(100000);
    EXPECT_EQ(cache->getMaxImageSide(), kMaxImageSide) << "never above the decoder's own limit";
    // Zero lifts the renderer's limit. It also puts the shared cache back to its full range, which
    // later tests depend on.
    cache->setRendererMaxSide(0);
    EXPECT_EQ(cache->getMaxImageSide(), kMaxImageSide);
}

TEST_F(SpriteTest, FramesFromASheetCutTheAtlasAndSwapOnTheSprite) {
    files.writePng(path("atlas.png"), 64, 32);
    files.write(
        path("sheet.plist"),
        sheet(frame(path("one"), 0, 0, 16, 32) + frame(path("two"), 16, 8, 48, 24), path("atlas.png")));
    // Loads the frames from the sheet, which names its atlas itself. Frame "two" starts at (16, 8)
    // and is 48 x 24, so it reaches the right and bottom edges of the 64 x 32 atlas.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path("sheet.plist")));
    Sprite* sprite = Sprite::createWithSpriteFrameName(path("one"));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 32));
    sprite->setSpriteFrame(path("two"));
    EXPECT_EQ(sprite->getContentSize(), Size(48, 24));
    EXPECT_EQ(sprite->getImagePath(), path("two"));
    sprite->setPosition(100, 100);
    scene()->addChild(sprite);
    step();
    const DrawQuad& quad = Director::getInstance()->getDrawList().getQuads()[0];
    // Texture coordinates of the bottom-left and top-right corners: v grows down the image.
    EXPECT_FLOAT_EQ(quad.texCoord(0).x, 16.0f / 64);
    // Corner 0 is at the bottom left: u is 16 / 64 = 0.25 and v is (8 + 24) / 32 = 1.
    EXPECT_FLOAT_EQ(quad.texCoord(0).y, 1.0f);
    EXPECT_FLOAT_EQ(quad.texCoord(3).x, 1.0f);
    // Corner 3 is at the top right: u is (16 + 48) / 64 = 1 and v is 8 / 32 = 0.25.
    EXPECT_FLOAT_EQ(quad.texCoord(3).y, 8.0f / 32);

    sprite->setFlippedX(true);
    step();
    const DrawQuad& flipped = Director::getInstance()->getDrawList().getQuads()[0];
    // Flipping swaps the left and right u values, 0.25 and 1, while the frame itself stays the
    // same.
    EXPECT_FLOAT_EQ(flipped.texCoord(0).x, 1.0f);
    EXPECT_FLOAT_EQ(flipped.texCoord(3).x, 16.0f / 64);
}

TEST_F(SpriteTest, MalformedSheetsAddNothingAndNameTheFile) {
    files.writePng(path("atlas.png"), 10, 10);
    // Each sheet has one fault, and the reason must name it. In "outside.plist" the frame ends at
    // 5 + 10 = 15 in an atlas of 10 x 10; "badnumber.plist" has a letter after the digit;
    // "long.plist" is a valid sheet with enough newlines after it to pass the size limit.
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"notxml.plist", "<plist><dict>", "not well-formed"},
        {"notplist.plist", "<html/>", "not <plist>"},
        {"realsize.plist",
         sheet("<key>f</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
               "<key>w</key><real>2.5</real><key>h</key><integer>1</integer></dict>",
               path("atlas.png")),
         "<integer> w"},
        {"noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\""},
        {"outside.plist", sheet(frame(path("big"), 5, 5, 10, 10), path("atlas.png")), "outside"},
        {"badnumber.plist",
         sheet("<key>f</key><dict><key>x</key><integer>1z</integer></dict>", path("atlas.png")),
         "bad <integer>"},
        {"long.plist",
         sheet(frame(path("long"), 0, 0, 1, 1), path("atlas.png")) + std::string(kMaxPlistBytes, '\n'),
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        files.write(path(c.name), c.content);
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path(c.name))) << c.name;
        ASSERT_FALSE(logLines().empty());
        EXPECT_NE(logLines().back().find(path(c.name)), std::string::npos) << logLines().back();
        EXPECT_NE(logLines().back().find(c.reason), std::string::npos) << logLines().back();
    }
    size_t lines = logLines().size();
    // Loads the first bad file again: it must still fail, but without a further log line.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path("notxml.plist")));
    EXPECT_EQ(logLines().size(), lines) << "a bad sheet is reported once";
    // The frame that reached outside its atlas must not have been registered before the sheet was
    // refused.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName(path("big")), nullptr);
}

TEST_F(SpriteTest, UnknownFrameNameLogsAndLeavesAnEmptySprite) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(path("nothing"));
    // An unknown name gives a sprite without a picture, not null.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_EQ(sprite->getImagePath(), "");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLines()[0], "-9003: sprite frame not found: " + path("nothing"));
}

TEST_F(SpriteTest, WholeImageFrameWorksForAnimationsAndTint) {
    files.writePng(path("b.png"), 8, 4);
    // Made from an image path alone, the frame takes in the whole image, so its rectangle starts
    // at (0, 0) and has the image's size.
    SpriteFrame* frame = SpriteFrame::create(path("b.png"));
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 8, 4));
    EXPECT_EQ(frame->getOriginalSize(), Size(8, 4));
    Sprite* sprite = Sprite::create();
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    sprite->setSpriteFrame(frame);
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    sprite->setColor(Color3B{255, 0, 0});
    sprite->setOpacity(100);
    scene()->addChild(sprite);
    step();
    // The tint travels in the quad: the colour set on the sprite gives red, green and blue, and
    // its opacity gives alpha.
    EXPECT_EQ(Director::getInstance()->getDrawList().getQuads()[0].color, (Color4B{255, 0, 0, 100}));
}

// A sprite keeps what it draws from its frame; every way of changing the frame must reach the draw.
TEST_F(SpriteTest, DrawsTheFrameItShowsAfterEveryChange) {
    files.writePng(path("a.png"), 8, 8);
    files.writePng(path("b.png"), 6, 2);
    // Both textures are built here, not loaded through the cache. The first has 2 * 2 pixels of 4
    // bytes, all 255, which is opaque white; the second has no pixels at all.
    RefPtr<Texture> own = Texture::create("own", 2, 2, std::vector<uint8_t>(2 * 2 * 4, 255));
    RefPtr<Texture> empty = Texture::create("empty", 0, 0, {});
    Sprite* sprite = Sprite::create(path("a.png"));
    scene()->addChild(sprite);
    // A way of changing the picture and whether the sprite draws afterwards. The change is kept as
    // a function because it must run inside the loop, one frame apart from the others.
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool draws;
    };
    // The order counts: the same sprite goes through all the changes, so a picture left over from
    // the step before would show as a quad too many or a wrong texture. The cast on the null frame
    // picks the overload that takes a frame rather than a name.
    const Change changes[] = {
        {"a missing image", [&] { sprite->setTexture(path("missing.png")); }, false},
        {"an image", [&] { sprite->setTexture(path("b.png")); }, true},
        {"a texture", [&] { sprite->setTexture(own.get()); }, true},
        {"an empty texture", [&] { sprite->setTexture(empty.get()); }, false},
        {"no frame", [&] { sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr)); }, false},
        {"a frame", [&] { sprite->setSpriteFrame(SpriteFrame::create(path("a.png"))); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        step();
        auto quads = Director::getInstance()->getDrawList().getQuads();
        if (!change.draws) {
            EXPECT_TRUE(quads.empty());
            continue;
        }
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].texture, sprite->getTexture());
    }
}

TEST_F(SpriteTest, BatchNodeSharesItsTextureWithItsSprites) {
    files.writePng(path("c.png"), 4, 4);
    SpriteBatchNode* batch = SpriteBatchNode::create(path("c.png"), 4);
    for (int i = 0; i < 3; ++i) {
        // The sprites are given the batch's own texture, so the pointers compared below can be
        // equal.
        batch->addChild(Sprite::createWithTexture(batch->getTexture()));
    }
    scene()->addChild(batch);
    step();
    auto quads = Director::getInstance()->getDrawList().getQuads();
    ASSERT_EQ(quads.size(), 3u);
    for (const DrawQuad& quad : quads) {
        EXPECT_EQ(quad.texture, batch->getTexture());
    }
}
