#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The largest property list the engine reads: its files hold a frame sheet or a particle effect,
/// a few kilobytes; a parsed document takes many times its text.
inline constexpr size_t kMaxPlistBytes = 1024 * 1024;

/// The text of the property list at assetPath, or "" with why (missing, over kMaxPlistBytes).
std::string readPlistFile(const std::string& assetPath, std::string& error);

/// One value of an XML property list, as the engine's asset files use them.
struct PlistValue {
    enum class Type { String, Integer, Real, Bool, Dict, Array };

    Type type = Type::String;
    std::string string;
    double number = 0.0;
    /// Dict: keys[i] names values[i]. Array: the elements are in values.
    std::vector<std::string> keys;
    std::vector<PlistValue> values;

    /// The member of a dict, or null.
    const PlistValue* find(const std::string& key) const;
    bool isNumber() const { return type == Type::Integer || type == Type::Real; }
};

/// Parses an XML plist whose root is one value. Gives nothing, with the reason in error, when the
/// text is not a well-formed plist of the known types.
std::optional<PlistValue> parsePlist(const std::string& xml, std::string& error);

} // namespace engine
