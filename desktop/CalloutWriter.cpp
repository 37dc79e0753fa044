/*
 * Turns call-outs into JSON lines on a stream that open() picks; the destructor closes that stream
 * only if open() created it.
 */
#include "desktop/CalloutWriter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

bool CalloutWriter::open(const std::string& path) {
    if (path == "-") {
        // ownsFile stays false here, so standard output is left open.
        file = stdout;
        return true;
    }
    file = std::fopen(path.c_str(), "w");
    ownsFile = file != nullptr;
    return file != nullptr;
}

CalloutWriter::~CalloutWriter() {
    if (ownsFile) {
        std::fclose(file);
    }
}

void CalloutWriter::write(int id, const std::string& json) {
    // Until open() has succeeded, call-outs are dropped silently.
    if (!file) {
        return;
    }
    const std::string line = formatLine(id, json);
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    // A reader following the file sees every call-out as soon as it is sent.
    std::fflush(file);
}

std::string CalloutWriter::formatLine(int id, const std::string& json) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("id");
    writer.Int(id);
    writer.Key("json");
    // The json goes in as a string value, so its quotes are escaped: {"a":1} becomes "{\"a\":1}".
    writer.String(json.data(), static_cast<rapidjson::SizeType>(json.size()));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
