#include "engine/backend/sdl/SdlBlendRows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr uint32_t kOpaque = 255;

uint32_t load(const uint8_t* pixel) {
    uint32_t value;
    std::memcpy(&value, pixel, sizeof value);
    return value;
}

void store(uint8_t* pixel, uint32_t value) {
    std::memcpy(pixel, &value, sizeof value);
}

uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xff;
}

/// x / 255 for x up to 255 * 255, without a division.
uint32_t divide255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// SDL has its per-pixel alpha blitter in two versions that round differently, and builds the MMX
// one wherever MMX is there (every x86); the other arithmetic is the same everywhere.
void blendPixels(const uint8_t* source, uint8_t* target, int width) {
    for (int i = 0; i < width; ++i) {
        const uint32_t s = load(source + i * kBytesPerPixel);
        const uint32_t d = load(target + i * kBytesPerPixel);
        const uint32_t a = s >> 24;
        const uint32_t rest = kOpaque - a;
#if defined(__MMX__)
        auto mix = [&](int shift, uint32_t weight) {
            return ((channel(s, shift) * weight) >> 8) + ((channel(d, shift) * rest) >> 8);
        };
        const uint32_t mixed = mix(0, a) | mix(8, a) << 8 | mix(16, a) << 16 | mix(24, kOpaque) << 24;
#else
        // Red and blue side by side in one word, green alone, in wrapping unsigned arithmetic.
        const uint32_t redBlue = ((d & 0xff00ff) + (((s & 0xff00ff) - (d & 0xff00ff)) * a >> 8)) & 0xff00ff;
        const uint32_t green = ((d & 0xff00) + (((s & 0xff00) - (d & 0xff00)) * a >> 8)) & 0xff00;
        const uint32_t mixed = redBlue | green | (a + ((d >> 24) * rest >> 8)) << 24;
#endif
        store(target + i * kBytesPerPixel, a == 0 ? d : a == kOpaque ? s : mixed);
    }
}

template <bool kBlend>
void modulatePixels(const uint8_t* source, uint8_t* target, int width, const Color4B& color) {
    for (int i = 0; i < width; ++i) {
        const uint32_t s = load(source + i * kBytesPerPixel);
        uint32_t r = divide255(channel(s, 0) * color.r);
        uint32_t g = divide255(channel(s, 8) * color.g);
        uint32_t b = divide255(channel(s, 16) * color.b);
        uint32_t a = divide255(channel(s, 24) * color.a);
        if constexpr (kBlend) {
            // SDL premultiplies only below full alpha and modulates only by a mod that is not 255:
            // both change nothing there, so they apply to every pixel.
            const uint32_t d = load(target + i * kBytesPerPixel);
            const uint32_t rest = kOpaque - a;
            r = divide255(r * a) + divide255(channel(d, 0) * rest);
            g = divide255(g * a) + divide255(channel(d, 8) * rest);
            b = divide255(b * a) + divide255(channel(d, 16) * rest);
            a = a + divide255(channel(d, 24) * rest);
        }
        store(target + i * kBytesPerPixel, r | g << 8 | b << 16 | a << 24);
    }
}

#if defined(__SSE2__)
// The same arithmetic on two pixels of 16-bit channels per vector: no product exceeds 16 bits.
constexpr int kVectorPixels = 4;
constexpr int kAllLanes = 0xffff; // _mm_movemask_epi8 of a comparison true in every lane

__m128i loadVector(const uint8_t* pixels) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

void storeVector(uint8_t* pixels, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), value);
}

/// Each pixel's alpha in all four of its channels.
__m128i alphas(__m128i pixels) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

__m128i divide255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

/// 255 in the alpha channels: a pixel's alpha is weighed by 255, its colours by its alpha.
__m128i alphaLanes() {
    return _mm_set_epi16(kOpaque, 0, 0, 0, kOpaque, 0, 0, 0);
}

__m128i mixMmx(__m128i s, __m128i d) {
    const __m128i a = alphas(s);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(kOpaque), a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLanes())), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, rest), 8));
}

template <bool kBlend> __m128i modulateVector(__m128i s, __m128i d, __m128i mod) {
    __m128i m = divide255(_mm_mullo_epi16(s, mod));
    if constexpr (kBlend) {
        const __m128i a = alphas(m);
        m = _mm_add_epi16(divide255(_mm_mullo_epi16(m, _mm_or_si128(a, alphaLanes()))),
                          divide255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(kOpaque), a))));
    }
    return m;
}
#endif

template <bool kBlend>
void modulateRowOf(const uint8_t* source, uint8_t* target, int width, const Color4B& color) {
    int done = 0;
#if defined(__SSE2__)
    const __m128i mod = _mm_set_epi16(color.a, color.b, color.g, color.r, color.a, color.b, color.g, color.r);
    const __m128i zero = _mm_setzero_si128();
    for (; done + kVectorPixels <= width; done += kVectorPixels) {
        const __m128i s = loadVector(source + done * kBytesPerPixel);
        if (kBlend && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == kAllLanes) {
            continue; // transparent pixels leave the target as it is
        }
        const __m128i d = kBlend ? loadVector(target + done * kBytesPerPixel) : zero;
        const __m128i low =
            modulateVector<kBlend>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod);
        const __m128i high =
            modulateVector<kBlend>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod);
        storeVector(target + done * kBytesPerPixel, _mm_packus_epi16(low, high));
    }
#endif
    modulatePixels<kBlend>(source + done * kBytesPerPixel, target + done * kBytesPerPixel, width - done,
                           color);
}

} // namespace

void blendRow(const uint8_t* source, uint8_t* target, int width) {
    int done = 0;
#if defined(__SSE2__) && defined(__MMX__)
    const __m128i zero = _mm_setzero_si128();
    for (; done + kVectorPixels <= width; done += kVectorPixels) {
        const __m128i s = loadVector(source + done * kBytesPerPixel);
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i transparent = _mm_cmpeq_epi32(a, zero);
        const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(kOpaque));
        // Runs of transparent or opaque pixels are common in images with cut-out shapes.
        if (_mm_movemask_epi8(transparent) == kAllLanes) {
            continue;
        }
        if (_mm_movemask_epi8(opaque) == kAllLanes) {
            storeVector(target + done * kBytesPerPixel, s);
            continue;
        }
        const __m128i d = loadVector(target + done * kBytesPerPixel);
        const __m128i mixed =
            _mm_packus_epi16(mixMmx(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                             mixMmx(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        const __m128i kept = _mm_or_si128(_mm_and_si128(transparent, d), _mm_and_si128(opaque, s));
        storeVector(target + done * kBytesPerPixel,
                    _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(transparent, opaque), mixed)));
    }
#endif
    blendPixels(source + done * kBytesPerPixel, target + done * kBytesPerPixel, width - done);
}

void modulateRow(const uint8_t* source, uint8_t* target, int width, const Color4B& color, bool blend) {
    blend ? modulateRowOf<true>(source, target, width, color)
          : modulateRowOf<false>(source, target, width, color);
}

} // namespace engine
