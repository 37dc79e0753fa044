#pragma once

#include <string>
#include <string_view>

namespace engine {

/// UTF-8 to UTF-16. Every maximal invalid subsequence (a stray byte, a cut-off sequence, an overlong
/// form, an encoded surrogate, a value above U+10FFFF) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

} // namespace engine
