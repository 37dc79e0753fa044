/*
 * Turns a node tree into one JSON string in a single pass, without building a document in memory
 * first. The entry point opens the outer object and passes its writer down. Each node writes its
 * own fields and then its children by recursion, so call depth follows tree depth. All helpers
 * append to that one writer, so every key must be followed by exactly one value, and the order of
 * calls is the order of the output.
 */
#include "app/shell/SceneTreeDump.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Passes the length explicitly, so text with a zero byte inside is written whole instead of ending
// there.
void writeString(JsonWriter& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// JSON has no NaN or infinity: a broken transform shows as null instead of breaking the dump.
void writeFloat(JsonWriter& writer, float value) {
    if (std::isfinite(value)) {
        // The float is widened to double before printing, so 0.1f comes out as
        // 0.10000000149011612. Readers should compare with a tolerance.
        writer.Double(value);
    } else {
        writer.Null();
    }
}

void writeNumber(JsonWriter& writer, const char* key, float value) {
    writer.Key(key);
    writeFloat(writer, value);
}

void writeNode(JsonWriter& writer, const engine::Node& node) {
    writer.StartObject();
    writer.Key("type");
    writeString(writer, SceneTreeDump::typeName(node));
    writer.Key("name");
    writeString(writer, node.getName());
    writer.Key("tag");
    writer.Int(node.getTag());
    writeNumber(writer, "x", node.getPositionX());
    writeNumber(writer, "y", node.getPositionY());
    const engine::Node* parent = node.getParent();
    // A node's position is given in its parent's space, so the parent does the conversion. Without
    // a parent the position is taken as the world position.
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
    writeNumber(writer, "worldX", world.x);
    writeNumber(writer, "worldY", world.y);
    const engine::Size& size = node.getContentSize();
    // Here the node's own transform is applied to its content rectangle, which starts at (0, 0) in
    // its own space. The world position above goes through the parent alone.
    const engine::Rect box =
        node.getNodeToWorldTransform().applyToRect({0.0f, 0.0f, size.width, size.height});
    writer.Key("worldBox");
    writer.StartArray();
    writeFloat(writer, box.origin.x);
    writeFloat(writer, box.origin.y);
    writeFloat(writer, box.size.width);
    writeFloat(writer, box.size.height);
    writer.EndArray();
    writeNumber(writer, "anchorX", node.getAnchorPoint().x);
    writeNumber(writer, "anchorY", node.getAnchorPoint().y);
    writeNumber(writer, "scaleX", node.getScaleX());
    writeNumber(writer, "scaleY", node.getScaleY());
    writeNumber(writer, "rotation", node.getRotation());
    writer.Key("z");
    writer.Int(node.getLocalZOrder());
    writer.Key("visible");
    writer.Bool(node.isVisible());
    writer.Key("opacity");
    writer.Uint(node.getOpacity());
    writeNumber(writer, "width", size.width);
    writeNumber(writer, "height", size.height);
    // The cast yields null for other node types, which then have no "text" key at all. Subclasses
    // of the label match too, so "type" may hold another name while "text" is present.
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        writer.Key("text");
        writeString(writer, label->getString());
    }
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        writer.Key("image");
        writeString(writer, sprite->getImagePath());
    }
    writer.Key("children");
    writer.StartArray();
    for (const auto& child : node.getChildren()) {
        writeNode(writer, *child);
    }
    writer.EndArray();
    writer.EndObject();
}

} // namespace

std::string SceneTreeDump::typeName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns a buffer from malloc, so it must be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // When demangling fails the raw compiler name is used, so the result still identifies the
    // type. The text is copied into the string, which outlives the buffer.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Cuts after the last separator: in "engine::Sprite" it is found at 6, the first 8 characters
    // go and "Sprite" remains. A name without one stays whole.
    if (const size_t separator = name.rfind("::"); separator != std::string::npos) {
        name.erase(0, separator + 2);
    }
    return name;
}

std::string SceneTreeDump::dump(const engine::Node* root, unsigned frame, int gold) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("frame");
    writer.Uint(frame);
    writer.Key("gold");
    writer.Int(gold);
    writer.Key("scene");
    if (root) {
        writeNode(writer, *root);
    } else {
        writer.Null();
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
