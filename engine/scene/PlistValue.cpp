/*
 * Turns the text of an XML property list into a tree of PlistValue. readPlistFile fetches the
 * text, parsePlist checks the outer elements, and parseValue descends through dicts and arrays,
 * copying what it reads, so the result outlives the XML document. The first failure stops the
 * descent and passes its reason up through error; the half-built tree is then dropped.
 */
#include "engine/scene/PlistValue.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <tinyxml2.h>

#include "engine/runtime/FileUtils.h"

namespace engine {
namespace {

// Deep nesting in a hostile file must not exhaust the stack.
constexpr int kMaxDepth = 32;

bool parseValue(const tinyxml2::XMLElement* element, PlistValue& out, std::string& error, int depth) {
    // The outermost value has depth 0, so 33 levels pass.
    if (depth > kMaxDepth) {
        error = "nested too deeply";
        return false;
    }
    const char* tag = element->Name();
    const char* text = element->GetText();
    std::string content = text ? text : "";
    if (std::strcmp(tag, "string") == 0) {
        out.type = PlistValue::Type::String;
        out.string = content;
    } else if (std::strcmp(tag, "integer") == 0 || std::strcmp(tag, "real") == 0) {
        bool integer = tag[0] == 'i';
        out.type = integer ? PlistValue::Type::Integer : PlistValue::Type::Real;
        char* end = nullptr;
        // strtoll and strtod set errno on overflow but never clear it, so an old ERANGE would fail
        // a good number.
        errno = 0;
        out.number = integer ? static_cast<double>(std::strtoll(content.c_str(), &end, 10))
                             : std::strtod(content.c_str(), &end);
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) {
            ++end;
        }
        // The end pointer must have reached the terminator, so 12abc fails while a number followed
        // by spaces or line breaks passes. Empty content needs its own test, since there the
        // pointer is at the terminator from the start.
        if (content.empty() || errno == ERANGE || !end || *end != '\0') {
            error = std::string("bad <") + tag + "> value \"" + content + "\"";
            return false;
        }
    } else if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
        out.type = PlistValue::Type::Bool;
        out.number = tag[0] == 't' ? 1.0 : 0.0;
    } else if (std::strcmp(tag, "dict") == 0) {
        out.type = PlistValue::Type::Dict;
        for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "key") != 0) {
                error = std::string("<") + child->Name() + "> where a <key> belongs";
                return false;
            }
            const auto* value = child->NextSiblingElement();
            if (!value) {
                error =
                    std::string("key \"") + (child->GetText() ? child->GetText() : "") + "\" has no value";
                return false;
            }
            out.keys.emplace_back(child->GetText() ? child->GetText() : "");
            // The new element stays in place during the recursion, which grows only that element's
            // own lists. Keys and values are added in pairs, so equal indexes belong together.
            if (!parseValue(value, out.values.emplace_back(), error, depth + 1)) {
                return false;
            }
            // Steps onto the value, so the loop's own advance lands on the next key.
            child = value;
        }
    } else if (std::strcmp(tag, "array") == 0) {
        out.type = PlistValue::Type::Array;
        for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (!parseValue(child, out.values.emplace_back(), error, depth + 1)) {
                return false;
            }
        }
    } else {
        error = std::string("unknown element <") + tag + ">";
        return false;
    }
    return true;
}

} // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
    if (type != Type::Dict) {
        return nullptr;
    }
    // The first match wins for a repeated key. The pointer leads into this dict's own values and
    // lasts only while that list stays unchanged.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            return &values[i];
        }
    }
    return nullptr;
}

std::string readPlistFile(const std::string& assetPath, std::string& error) {
    FileUtils* files = FileUtils::getInstance();
    std::string text = files->getStringFromFile(assetPath, kMaxPlistBytes);
    if (text.empty()) {
        // The size is looked up only after an empty read, to choose between the two reasons; a
        // size that cannot be had counts as 0.
        error = files->getFileSize(assetPath).value_or(0) > kMaxPlistBytes
                    ? "larger than " + std::to_string(kMaxPlistBytes) + " bytes"
                    : "not found";
    }
    return text;
}

std::optional<PlistValue> parsePlist(const std::string& xml, std::string& error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not well-formed XML: ") + document.ErrorStr();
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0) {
        error = "the root element is not <plist>";
        return std::nullopt;
    }
    const tinyxml2::XMLElement* first = root->FirstChildElement();
    if (!first) {
        error = "the plist is empty";
        return std::nullopt;
    }
    PlistValue value;
    if (!parseValue(first, value, error, 0)) {
        return std::nullopt;
    }
    return value;
}

} // namespace engine
