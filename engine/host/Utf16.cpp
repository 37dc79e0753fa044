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
    codePoint -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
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
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            codePoint = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            codePoint = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            out += kReplacement;
            continue;
        }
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
