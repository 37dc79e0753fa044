#pragma once

#include <string>

/// Stateless text helpers: conversions between numbers and text, grouped and abbreviated number
/// formatting, clock-style durations, trimming, replacing and cutting UTF-8 text by characters.
/// All text is a byte string holding UTF-8.
class StringUtil {
public:
    StringUtil() = delete;

    static std::string intToString(int value);
    static std::string longToString(long long value);
    /// Six decimals, as printf "%f".
    static std::string floatToString(float value);
    static std::string doubleToString(double value);
    static std::string boolToString(bool value);

    /// Leading blanks, an optional sign and decimal digits, as atoi reads them; 0 for text without
    /// a number. Values beyond the range of int give INT_MIN or INT_MAX.
    static int stringToInt(const std::string& text);
    /// The text read as a double and narrowed to float; 0 for text without a number.
    static float stringToFloat(const std::string& text);
    static double stringToDouble(const std::string& text);
    /// False for "", "0" and "false" (exactly); true for any other text.
    static bool stringToBool(const std::string& text);

    /// The whole part of the magnitude, taken modulo 2^32, with digits grouped by three and
    /// separated by "."; a leading "-" for negative values. The second argument has no effect.
    static std::string formatNumber(double value, int);
    /// Amounts above 1000, 1e6 or 1e9 scaled and suffixed "K", "M" or "B", rounded up to two
    /// decimals and shown with one decimal unless that decimal is 0: 1500 -> "1.5K", 1001 -> "1K".
    static std::string formatMoneyNumber(double value);
    /// "[D]d mm:ss" with days, "h:mm:ss" with hours, else "mm:ss"; hours are not shown with days.
    static std::string convertTime(long seconds);
    /// "h:mm:ss".
    static std::string convertTimeHMS(long seconds);

    /// Bytes of chars are removed from the end, the start or both ends of text.
    static std::string trim_right(const std::string& text, const std::string& chars);
    static std::string trim_left(const std::string& text, const std::string& chars);
    static std::string trim(const std::string& text, const std::string& chars);

    /// The first count UTF-8 characters of text (all of it when shorter); "" when count <= 0.
    static std::string subStringUnicode(std::string text, int count);
    /// text when it is at most limit bytes long, else its first limit - 2 characters and "...".
    /// The result can be longer than limit: the cut counts characters, the test counts bytes.
    static std::string cutString(std::string text, int limit);
    /// Replaces every occurrence of from in text by to, never searching inserted text again.
    /// An empty from leaves text unchanged.
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
};
