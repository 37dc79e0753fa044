/*
 * Decodes UTF-8 one code point per call, with the caller's byte index carrying the position from
 * one call to the next.
 */
#include "engine/runtime/TextLines.h"

namespace engine {

char32_t nextCodePoint(const std::string& text, size_t& i) {
    auto byte = [&](size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    unsigned char lead = byte(i++);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) {
        return U'\uFFFD';
    }
    // With extra = 2 the mask is 0x0F, the lead's four payload bits.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte stays unread, so the next call starts on it.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    return code;
}

} // namespace engine
