#include "utils/StringUtil.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr double kTwoPow32 = 4294967296.0;

__attribute__((format(printf, 1, 2))) std::string printed(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

std::string twoDigits(long value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The differences of the clock helpers are small, but near the ends of long the products they
// subtract can pass its range; unsigned arithmetic wraps where signed overflow would be undefined.
long remainingSeconds(long seconds, long hours, long minutes) {
    return static_cast<long>(static_cast<unsigned long>(seconds) -
                             static_cast<unsigned long>(hours) * 3600UL -
                             static_cast<unsigned long>(minutes) * 60UL);
}

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string StringUtil::intToString(int value) {
    return std::to_string(value);
}

std::string StringUtil::longToString(long long value) {
    return std::to_string(value);
}

std::string StringUtil::floatToString(float value) {
    return std::to_string(value);
}

std::string StringUtil::doubleToString(double value) {
    return std::to_string(value);
}

std::string StringUtil::boolToString(bool value) {
    return value ? "true" : "false";
}

int StringUtil::stringToInt(const std::string& text) {
    // atoi's reading of the text, without its undefined result when the number does not fit.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

float StringUtil::stringToFloat(const std::string& text) {
    return static_cast<float>(stringToDouble(text));
}

double StringUtil::stringToDouble(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

bool StringUtil::stringToBool(const std::string& text) {
    return !(text.empty() || text == "0" || text == "false");
}

std::string StringUtil::formatNumber(double value, int) {
    constexpr char kSeparator = '.';
    const bool negative = value < 0;
    const double magnitude = negative ? -value : value;
    // Converting 2^32 or more straight to uint32_t is undefined; reducing modulo 2^32 first gives
    // the wrap of the unsigned conversion for every finite value. NaN and infinities count as 0.
    const double wrapped = std::fmod(std::trunc(magnitude), kTwoPow32);
    std::uint32_t n = std::isfinite(wrapped) ? static_cast<std::uint32_t>(wrapped) : 0;

    std::string digits; // least significant first
    int i = 0;
    do {
        if (i > 0 && i % 3 == 0) {
            digits.push_back(kSeparator);
        }
        digits.push_back(static_cast<char>('0' + n % 10));
        n /= 10;
        ++i;
    } while (n != 0);
    std::reverse(digits.begin(), digits.end());
    return negative ? "-" + digits : digits;
}

std::string StringUtil::formatMoneyNumber(double value) {
    struct Scale {
        double divisor;
        const char* suffix;
    };
    constexpr Scale kScales[] = {{1e9, "B"}, {1e6, "M"}, {1e3, "K"}};

    double x = value;
    const char* suffix = "";
    for (const Scale& scale : kScales) {
        if (value > scale.divisor) {
            x = value / scale.divisor;
            suffix = scale.suffix;
            break;
        }
    }
    x = static_cast<double>(std::ceil(static_cast<float>(x * 100)) / 100.0f);

    // Rounded in double rather than through int, so that amounts beyond the range of int stay
    // defined; within that range the text is the same. Adding 0.0 turns -0 into 0.
    const double firstDecimal = std::fmod(std::trunc(x * 10 + 0.5), 10);
    if (firstDecimal == 0) {
        return printed("%.0f%s", std::trunc(x + 0.5) + 0.0, suffix);
    }
    return printed("%.1f%s", x, suffix);
}

std::string StringUtil::convertTime(long seconds) {
    const float f = static_cast<float>(seconds);
    // long rather than int: days * 86400 passes the range of int after 68 years.
    const long days = static_cast<long>(f / 86400.0f);
    const long hours = static_cast<long>(f / 3600.0f - static_cast<float>(days * 24));
    const long minutes =
        static_cast<long>(f / 60.0f - static_cast<float>(days * 1440) - static_cast<float>(hours * 60));
    const long secs = remainingSeconds(seconds, days * 24 + hours, minutes);

    std::string text;
    if (days != 0) {
        text = std::to_string(days) + "d ";
    } else if (hours != 0) {
        text = std::to_string(hours) + ":";
    }
    return text + twoDigits(minutes) + ":" + twoDigits(secs);
}

std::string StringUtil::convertTimeHMS(long seconds) {
    const float f = static_cast<float>(seconds);
    const long hours = static_cast<long>(f / 3600.0f);
    const long minutes = static_cast<long>(f / 60.0f - static_cast<float>(hours * 60));
    const long secs = remainingSeconds(seconds, hours, minutes);
    return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

std::string StringUtil::trim_right(const std::string& text, const std::string& chars) {
    const std::size_t last = text.find_last_not_of(chars);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string StringUtil::trim_left(const std::string& text, const std::string& chars) {
    const std::size_t first = text.find_first_not_of(chars);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string StringUtil::trim(const std::string& text, const std::string& chars) {
    return trim_left(trim_right(text, chars), chars);
}

std::string StringUtil::subStringUnicode(std::string text, int count) {
    if (count <= 0) {
        return {};
    }
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) {
            continue;
        }
        if (characters == count) {
            text.resize(i);
            break;
        }
        ++characters;
    }
    return text;
}

std::string StringUtil::cutString(std::string text, int limit) {
    // Compared as numbers: a negative limit is below every length rather than a huge size_t.
    if (!std::cmp_less(limit, text.size())) {
        return text;
    }
    // Below 2 no character fits before the ellipsis; limit - 2 would also overflow at INT_MIN.
    const int count = limit < 2 ? 0 : limit - 2;
    return subStringUnicode(std::move(text), count) + "...";
}

void StringUtil::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the search would never move past it.
    if (from.empty()) {
        return;
    }
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        position += to.size();
    }
}
