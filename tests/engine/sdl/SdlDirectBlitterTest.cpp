// SdlDirectBlitter against SDL itself: the same copy drawn by SDL_RenderCopy on a software renderer
// and by the blitter must leave the same bytes, whatever the colour, alpha, blending, size and
// place. Run on each processor SDL is built for: its blitters differ between x86 and arm64.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlDirectBlitter.h"

namespace {

using engine::Color4B;
using engine::SdlDirectBlitter;

constexpr int kTargetWidth = 61; // not a multiple of the four pixels the x86 rows take at once
constexpr int kTargetHeight = 47;
constexpr int kImageWidth = 23;
constexpr int kImageHeight = 19;

/// Random bytes, the alpha in runs of one to eight pixels, every alpha SDL treats apart (0 and 255)
/// frequent among the others.
std::vector<uint8_t> randomPixels(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    long kind = 0;
    long run = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<uint8_t>(lrand48());
        if (i % 4 == 3) {
            if (run-- == 0) {
                kind = lrand48() % 3;
                run = lrand48() % 8;
            }
            pixels[i] = kind == 0 ? 0 : kind == 1 ? 255 : pixels[i];
        }
    }
    return pixels;
}

SDL_Surface* surfaceOf(std::vector<uint8_t>& pixels, int width, int height) {
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

/// background after draw(renderer, texture) on SDL's software renderer, texture holding image
/// (kImageWidth x kImageHeight, scaled linearly as the renderer's uploads are).
template <class Draw>
std::vector<uint8_t> drawnBySdl(const std::vector<uint8_t>& image, const std::vector<uint8_t>& background,
                                Draw&& draw) {
    std::vector<uint8_t> target = background;
    SDL_Surface* surface = surfaceOf(target, kTargetWidth, kTargetHeight);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             kImageWidth, kImageHeight);
    SDL_UpdateTexture(texture, nullptr, image.data(), kImageWidth * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    draw(renderer, texture);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return target;
}

struct Case {
    const char* name;
    Color4B color;
    bool blend;
    SDL_Rect part;        // of the image
    SDL_Rect destination; // on the target
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class SdlDirectBlitterTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        srand48(7);
        image = randomPixels(kImageWidth, kImageHeight);
        background = randomPixels(kTargetWidth, kTargetHeight);
    }

    /// The target after SDL_RenderCopy of the case on SDL's software renderer.
    std::vector<uint8_t> copiedBySdl(const Case& c) {
        return drawnBySdl(image, background, [&](SDL_Renderer* renderer, SDL_Texture* texture) {
            SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(texture, c.color.a);
            SDL_RenderCopy(renderer, texture, &c.part, &c.destination);
        });
    }

    /// The target after the blitter drew the case, the second time: the scratch surface kept from
    /// the first stretch must not show.
    std::vector<uint8_t> drawnDirectly(const Case& c) {
        std::vector<uint8_t> target = background;
        SDL_Surface* source = surfaceOf(image, kImageWidth, kImageHeight);
        SDL_Surface* surface = surfaceOf(target, kTargetWidth, kTargetHeight);
        SdlDirectBlitter blitter(surface);
        const SDL_Rect& to = c.destination;
        for (int time = 0; time < 2; ++time) {
            std::copy(background.begin(), background.end(), target.begin());
            if (c.part.w == to.w && c.part.h == to.h) {
                const uint8_t* from = image.data() + (c.part.y * kImageWidth + c.part.x) * 4;
                blitter.copy(from, kImageWidth * 4, to.x, to.y, to.w, to.h, c.color, c.blend);
            } else {
                blitter.stretchCopy(source, c.part, to.x, to.y, to.w, to.h, c.color, c.blend);
            }
        }
        SDL_FreeSurface(surface);
        SDL_FreeSurface(source);
        return target;
    }

    std::vector<uint8_t> image;
    std::vector<uint8_t> background;
};

TEST_P(SdlDirectBlitterTest, DrawsTheBytesSdlDraws) {
    const Case& c = GetParam();
    const std::vector<uint8_t> expected = copiedBySdl(c);
    const std::vector<uint8_t> seen = drawnDirectly(c);
    ASSERT_EQ(seen.size(), expected.size());
    int differing = 0;
    size_t first = seen.size();
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i] != expected[i]) {
            ++differing;
            first = std::min(first, i);
        }
    }
    EXPECT_EQ(differing, 0) << c.name << ": first at byte " << first << " (pixel " << first / 4 % kTargetWidth
                            << ", " << first / 4 / kTargetWidth << ")";
    EXPECT_NE(seen, background) << c.name << ": nothing drawn";
}

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kTinted{200, 120, 30, 255};
constexpr Color4B kFaded{255, 255, 255, 140};
constexpr Color4B kTintedFaded{90, 255, 170, 60};
constexpr SDL_Rect kWhole{0, 0, kImageWidth, kImageHeight};
constexpr SDL_Rect kPart{3, 2, 17, 13};

INSTANTIATE_TEST_SUITE_P(
    CopiesOfEveryKind, SdlDirectBlitterTest,
    testing::Values(Case{"copied", kWhite, false, kWhole, {5, 6, kImageWidth, kImageHeight}},
                    Case{"blended", kWhite, true, kWhole, {5, 6, kImageWidth, kImageHeight}},
                    Case{"tinted", kTinted, false, kWhole, {5, 6, kImageWidth, kImageHeight}},
                    Case{"tinted and blended", kTinted, true, kWhole, {5, 6, kImageWidth, kImageHeight}},
                    Case{"faded", kFaded, true, kWhole, {5, 6, kImageWidth, kImageHeight}},
                    Case{"tinted and faded", kTintedFaded, true, kWhole, {5, 6, kImageWidth, kImageHeight}},
                    Case{"a part, faded, over the top left corner", kFaded, true, kPart, {-4, -3, 17, 13}},
                    Case{"blended over the bottom right corner",
                         kWhite,
                         true,
                         kWhole,
                         {50, 40, kImageWidth, kImageHeight}},
                    Case{"stretched", kWhite, false, kWhole, {2, 3, 53, 37}},
                    Case{"stretched and blended", kWhite, true, kWhole, {2, 3, 53, 37}},
                    Case{"shrunk, tinted and faded", kTintedFaded, true, kWhole, {9, 4, 11, 7}},
                    Case{"a part stretched over the left edge", kFaded, true, kPart, {-20, 5, 45, 31}},
                    Case{"stretched past every edge", kTinted, true, kPart, {-9, -8, 80, 66}}),
    [](const testing::TestParamInfo<Case>& paramInfo) {
        std::string name;
        for (const char* c = paramInfo.param.name; *c; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

/// An upright quad mirrored by its transform one way, as the renderer hands it to SDL: corners
/// bottom-left, bottom-right, top-left, top-right of the unmirrored quad, in target pixels. (Mirrored
/// both ways it is upright again, and SDL copies it flipped instead of drawing triangles.)
struct MirroredQuad {
    const char* name;
    float left, top, right, bottom; // where the unmirrored corners land
    float uvLeft, uvTop, uvRight, uvBottom;
};

TEST(SdlDirectBlitterMirroredTest, MirroredQuadsCopyThePixelsOfSdlsTriangles) {
    const MirroredQuad quads[] = {
        {"mirrored left to right", 40.5f, 3.25f, 7.75f, 30.5f, 0, 0, 1, 1},
        {"mirrored upside down", 4.0f, 40.0f, 44.0f, 9.0f, 0, 0, 1, 1},
        {"a part, over the left and top edges", 20.0f, -6.5f, -13.5f, 25.0f, 0.25f, 0.1f, 0.8f, 0.9f},
        {"over the right and bottom edges", 75.0f, 30.0f, 41.0f, 58.0f, 0, 0, 1, 1},
        {"shrunk", 30.0f, 10.0f, 21.0f, 17.0f, 0, 0, 1, 1},
    };
    for (const MirroredQuad& q : quads) {
        srand48(11);
        std::vector<uint8_t> image = randomPixels(kImageWidth, kImageHeight);
        const std::vector<uint8_t> background = randomPixels(kTargetWidth, kTargetHeight);
        const SDL_Vertex corners[4] = {
            {{q.left, q.bottom}, {255, 255, 255, 255}, {q.uvLeft, q.uvBottom}},
            {{q.right, q.bottom}, {255, 255, 255, 255}, {q.uvRight, q.uvBottom}},
            {{q.left, q.top}, {255, 255, 255, 255}, {q.uvLeft, q.uvTop}},
            {{q.right, q.top}, {255, 255, 255, 255}, {q.uvRight, q.uvTop}},
        };
        constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};

        const std::vector<uint8_t> expected =
            drawnBySdl(image, background, [&](SDL_Renderer* renderer, SDL_Texture* texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                SDL_RenderGeometry(renderer, texture, corners, 4, kIndices, 6);
            });
        std::vector<uint8_t> seen = background;
        SDL_Surface* surface = surfaceOf(seen, kTargetWidth, kTargetHeight);
        SdlDirectBlitter blitter(surface);
        EXPECT_TRUE(blitter.copyMirroredQuad(image.data(), kImageWidth, kImageHeight, corners)) << q.name;
        SDL_FreeSurface(surface);
        EXPECT_TRUE(seen == expected) << q.name;
        EXPECT_NE(seen, background) << q.name << ": nothing drawn";
    }
}

} // namespace
