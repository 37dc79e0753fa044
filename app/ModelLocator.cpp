/*
 * Turns requests about ads into JSON messages for the host. Each sender supplies the elements of
 * the array that paramsMessage wraps, reading RemoteVO at that moment, and hands the text to
 * callOut, which logs it and crosses into Java through InterfaceJNI.
 */
#include "app/ModelLocator.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/InterfaceJNI.h"
#include "app/RemoteVO.h"
#include "engine/base/Log.h"

namespace {

constexpr int kLogSiteCallOut = 56;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(JsonWriter& writer, const std::string& text) {
    // The length is passed explicitly, so a text with a null character inside is written whole.
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

/// {"params":[...]} written compactly; RapidJSON escapes the strings and copies UTF-8 unchanged.
template <typename Elements> std::string paramsMessage(Elements&& appendElements) {
    rapidjson::StringBuffer buffer; // starts at 256 bytes, enough for every message
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("params");
    writer.StartArray();
    appendElements(writer);
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace

ModelLocator* ModelLocator::getInstance() {
    // The creator's reference is never released: the instance lives until the process ends.
    static ModelLocator* instance = new ModelLocator();
    return instance;
}

void ModelLocator::initAds() {
    // With key "k", type 2 and placement "p" the message is {"params":["k",2,"p"]}. The elements
    // carry no names, so their order is part of the contract with the host.
    callOut(CALL_INIT_ADS, paramsMessage([](JsonWriter& writer) {
                writeString(writer, RemoteVO::adsKey);
                writer.Int(RemoteVO::type);
                writeString(writer, RemoteVO::placement);
            }));
}

void ModelLocator::showAds() {
    callOut(CALL_SHOW_ADS, paramsMessage([](JsonWriter& writer) { writer.Int(RemoteVO::type); }));
}

void ModelLocator::calOut(CALL_ID id) {
    callOut(id, paramsMessage([](JsonWriter&) {}));
}

void ModelLocator::callOut(int id, const std::string& json) {
    engine::logLine("", kLogSiteCallOut, json);
    InterfaceJNI::callOut(id, json);
}
