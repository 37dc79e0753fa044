/*
 * Passes pictures built in memory to ImageDecoder::decode and checks the size and pixels of a good
 * one or the error of a refused one. A decoded picture is rows of four bytes per pixel in the
 * order red, green, blue, alpha. A refusal carries a reason and leaves the pixels empty and the
 * width zero.
 */
#include "utils/ImageDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPictures.h"

namespace {

// Copies by length, so zero bytes inside a picture don't cut it short.
std::vector<char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(ImageDecoderTest, DecodesPngAndJpegToStraightRgba) {
    ImageDecoder::Image png = ImageDecoder::decode(bytesOf(TestPictures::png(3, 2, 10, 20, 30, 128)));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.width, 3);
    EXPECT_EQ(png.height, 2);
    // Six pixels of four bytes. The colours must not be multiplied by alpha: at alpha 128 a red of
    // 10 would come out as about 5.
    EXPECT_EQ(png.pixels, (std::vector<uint8_t>{10, 20, 30, 128, 10, 20, 30, 128, 10, 20, 30, 128,
                                                10, 20, 30, 128, 10, 20, 30, 128, 10, 20, 30, 128}));

    ImageDecoder::Image jpeg = ImageDecoder::decode(bytesOf(TestPictures::jpeg(16, 9, 200, 40, 90)));
    ASSERT_TRUE(jpeg.ok()) << jpeg.error;
    EXPECT_EQ(jpeg.width, 16);
    EXPECT_EQ(jpeg.height, 9);
    // 576 bytes; asserted before the indexing below, which relies on it.
    ASSERT_EQ(jpeg.pixels.size(), 16u * 9 * 4);
    // JPEG is lossy, so colours may be off by a little, and it stores no alpha, so that has to be
    // filled in as 255.
    EXPECT_NEAR(jpeg.pixels[0], 200, 4);
    EXPECT_NEAR(jpeg.pixels[1], 40, 4);
    EXPECT_NEAR(jpeg.pixels[2], 90, 4);
    EXPECT_EQ(jpeg.pixels[3], 255);
}

TEST(ImageDecoderTest, SidesUpToTheLimitAreDecoded) {
    // The other side is 1, which keeps the pixel count small and tests the side limit alone, with
    // the limit itself still allowed.
    for (auto [width, height] :
         {std::pair{ImageDecoder::kMaxSide, 1}, std::pair{1, ImageDecoder::kMaxSide}}) {
        ImageDecoder::Image image = ImageDecoder::decode(bytesOf(TestPictures::greyPng(width, height)));
        EXPECT_TRUE(image.ok()) << image.error;
        EXPECT_EQ(image.width, width);
    }
}

TEST(ImageDecoderTest, RefusesWhatIsNotASmallSoundPicture) {
    const std::string png = TestPictures::png(8, 8, 1, 2, 3);
    const std::string jpeg = TestPictures::jpeg(64, 64, 1, 2, 3);
    std::string damagedPng = png;
    // Skips the four letters of the chunk type and the two-byte zlib header, so the changed byte
    // lies in the compressed data and the file still begins like a sound PNG.
    const size_t pixelData = png.find("IDAT") + 6;
    damagedPng[pixelData] = static_cast<char>(damagedPng[pixelData] ^ 0x55);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Each row is built to reach one reason. The first 8 bytes of a PNG and 3 of a JPEG are enough
    // to select that format, so the garbage after them fails as broken and not as unknown. 4000 x
    // 4001 is 16,004,000 pixels and tests the product of the sides. The last row pads a good
    // picture with zeros, so its file size is what gets it refused.
    const Case cases[] = {
        {"nothing", "", "neither PNG nor JPEG"},
        {"text", "<html>moved</html>", "neither PNG nor JPEG"},
        {"a PNG signature and then garbage", png.substr(0, 8) + std::string(200, 'x'), "broken PNG"},
        {"a PNG cut in half", png.substr(0, png.size() / 2), "broken PNG"},
        {"a PNG with a damaged pixel byte", damagedPng, "broken PNG"},
        {"a JPEG signature and then garbage", jpeg.substr(0, 3) + std::string(200, 'x'), "broken JPEG"},
        {"a JPEG cut before its pixels", jpeg.substr(0, 100), "broken JPEG"},
        {"too wide", TestPictures::greyPng(ImageDecoder::kMaxSide + 1, 1), "too large"},
        {"too tall", TestPictures::greyPng(1, ImageDecoder::kMaxSide + 1), "too large"},
        {"too wide JPEG", TestPictures::jpeg(ImageDecoder::kMaxSide + 8, 8, 0, 0, 0), "too large"},
        {"too many pixels", TestPictures::greyPng(4000, 4001), "too large"},
        {"a file over 4 MiB", png + std::string(ImageDecoder::kMaxFileBytes, '\0'), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageDecoder::Image image = ImageDecoder::decode(bytesOf(c.bytes));
        EXPECT_FALSE(image.ok());
        EXPECT_NE(image.error.find(c.reason), std::string::npos) << image.error;
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_EQ(image.width, 0);
    }
}

} // namespace
