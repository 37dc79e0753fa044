// StringUtil's text helpers against arbitrary bytes and numbers. Besides not crashing: a UTF-8 cut
// is a prefix of its text that never splits a character of valid text, and replacing never loops.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "utils/StringUtil.h"

namespace {

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        // The length check comes before the continuation bytes are read. Leads C0 and C1 are
        // refused because they can only encode values below 0x80: C1 BF would be 0x7F, which fits
        // in one byte.
        if (length == 0 || i + length > text.size() || (length == 2 && lead < 0xC2)) {
            return false;
        }
        uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            if (!isContinuationByte(text[i + k])) {
                return false;
            }
            value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        // Longer overlong forms and forbidden values show only once decoded: ED A0 80 gives
        // 0xD800, a surrogate, and F4 90 80 80 gives 0x110000, past the last code point.
        if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
            (length == 4 && (value < 0x10000 || value > 0x10FFFF))) {
            return false;
        }
        i += length;
    }
    return true;
}

// Aborts instead of using assert, so the checks stay active when NDEBUG is defined.
void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // The order of these calls decides how input bytes map to arguments, so changing it gives
    // saved inputs another meaning. The text comes last because it takes whatever remains.
    const int count = input.ConsumeIntegral<int>();
    const double number = input.ConsumeFloatingPoint<double>();
    const float single = input.ConsumeFloatingPoint<float>();
    const long seconds = input.ConsumeIntegral<long>();
    const std::string from = input.ConsumeRandomLengthString(8);
    const std::string to = input.ConsumeRandomLengthString(8);
    const std::string text = input.ConsumeRemainingBytesAsString();
    const bool valid = isValidUtf8(text);

    const std::string head = StringUtil::subStringUnicode(text, count);
    // Also proves that head is no longer than text, which keeps the index in the next check within
    // range.
    require(text.compare(0, head.size(), head) == 0);
    // For C3 A9 61, a cut after one byte leaves the continuation byte A9 next and aborts; a cut
    // after two leaves 61 and passes. Invalid text has no such guarantee to check.
    require(!valid || head.size() == text.size() || !isContinuationByte(text[head.size()]));

    const std::string cut = StringUtil::cutString(text, count);
    // Only validity is required of this cut; it is not compared with the start of text.
    require(!valid || isValidUtf8(cut));

    std::string replaced = text;
    StringUtil::replaceAll(replaced, from, to);
    // An empty search string must leave the text unchanged.
    require(!from.empty() || replaced == text);

    (void)StringUtil::trim(text, from);
    (void)StringUtil::trim_left(text, from);
    (void)StringUtil::trim_right(text, from);
    (void)StringUtil::stringToInt(text);
    (void)StringUtil::stringToFloat(text);
    (void)StringUtil::stringToDouble(text);
    (void)StringUtil::stringToBool(text);
    (void)StringUtil::formatNumber(number, 0);
    (void)StringUtil::formatMoneyNumber(number);
    (void)StringUtil::doubleToString(number);
    (void)StringUtil::floatToString(single);
    (void)StringUtil::convertTime(seconds);
    (void)StringUtil::convertTimeHMS(seconds);
    return 0;
}
