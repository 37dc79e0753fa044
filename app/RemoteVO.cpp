/*
 * Applies an ad-configuration reply to the values shared through RemoteVO. The body must pass the
 * size and depth limits first; then each member is checked by itself, so one of the wrong type
 * does not block the others.
 */
#include "app/RemoteVO.h"

#include <rapidjson/document.h>

#include "app/ModelLocator.h"
#include "utils/JsonUtil.h"

namespace {

const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

} // namespace

void RemoteVO::applyReply(const std::string& body) {
    if (body.size() > kMaxReplyBytes) {
        return;
    }
    rapidjson::Document document;
    if (JsonUtil::parseWithDepthLimit(body, document, kMaxReplyDepth).IsError() || !document.IsObject()) {
        return;
    }
    if (const rapidjson::Value* value = findMember(document, "placement"); value && value->IsString()) {
        placement.assign(value->GetString(), value->GetStringLength());
    }
    if (const rapidjson::Value* value = findMember(document, "type"); value && value->IsInt()) {
        type = value->GetInt();
    }
    // The key comes last because initAds sends all three values, and those from the same reply
    // must be in place by then.
    if (const rapidjson::Value* value = findMember(document, "key"); value && value->IsString()) {
        adsKey.assign(value->GetString(), value->GetStringLength());
        ModelLocator::getInstance()->initAds();
    }
}
