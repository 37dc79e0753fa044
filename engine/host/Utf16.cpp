/*
 * Converts text between UTF-8 and UTF-16 by decoding one code point at a time and appending it in
 * the other encoding. Neither direction reports failure: malformed input turns into a replacement
 * character and decoding goes on. Validity is checked in the two decoding loops; the append
 * helpers do no checks of their own.
 */
#include "engine/host/Utf16.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

void appendCodePoint(std::u16string& out, uint32_t codePoint) {
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    // The remaining 20 bits are split into two halves of ten: U+1F600 leaves 0xF600, giving 0xD800
    // + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    codePoint -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

void appendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // For example, U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a starting size: one unit can need up to three bytes, so the string may still grow.
    out.reserve(utf16.size());
    for (size_t index = 0; index < utf16.size(); ++index) {
        const char16_t unit = utf16[index];
        // The bounds test comes before the look at the next unit, so a high surrogate at the very
        // end counts as unpaired.
        if (isHighSurrogate(unit) && index + 1 < utf16.size() && isLowSurrogate(utf16[index + 1])) {
            appendUtf8(out, 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                                (static_cast<uint32_t>(utf16[index + 1]) - 0xDC00));
            ++index;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Only this unit is consumed; the next one is judged by itself.
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result, since no sequence yields more units than it has bytes: four
    // bytes give at most two units and a stray byte gives one.
    out.reserve(utf8.size());
    size_t index = 0;
    while (index < utf8.size()) {
        auto lead = static_cast<uint8_t>(utf8[index++]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            continue;
        }
        int continuations = 0;
        uint32_t codePoint = 0;
        // The range of the first continuation byte excludes overlong forms, surrogates and values
        // above U+10FFFF; later continuation bytes are always 0x80..0xBF.
        uint8_t low = 0x80;
        uint8_t high = 0xBF;
        // 0xC0 and 0xC1 could only start overlong forms, so they end in the last branch along with
        // stray continuation bytes and leads above 0xF4.
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            codePoint = lead & 0x0F;
            // E0 followed by less than A0 would encode a value below 0x800; ED followed by more
            // than 9F would encode a surrogate.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            codePoint = lead & 0x07;
            // F0 followed by less than 90 would fall below 0x10000; F4 followed by more than 8F
            // would pass 0x10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            out += kReplacement;
            continue;
        }
        // Counts the accepted continuation bytes. E2 82 41 stops at two of three bytes and yields
        // U+FFFD, then 41 is read afresh as "A".
        int taken = 0;
        while (taken < continuations && index < utf8.size()) {
            auto next = static_cast<uint8_t>(utf8[index]);
            if (next < low || next > high) {
                break;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
            ++index;
            ++taken;
            low = 0x80;
            high = 0xBF;
        }
        if (taken < continuations) {
            // The byte that broke the sequence starts the next one.
            out += kReplacement;
            continue;
        }
        appendCodePoint(out, codePoint);
    }
    return out;
}

} // namespace engine
