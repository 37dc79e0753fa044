#pragma once

#include <string>
#include <string_view>

namespace engine {

/// UTF-8 to UTF-16. Every maximal invalid subsequence (a stray byte, a cut-off sequence, an overlong
/// form, an encoded surrogate, a value above U+10FFFF) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

/// UTF-16 to UTF-8 (what JNI's GetStringChars gives, unlike the modified UTF-8 of
/// GetStringUTFChars). An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace engine
