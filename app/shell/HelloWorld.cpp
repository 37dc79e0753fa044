#include "app/shell/HelloWorld.h"

#include <cstdio>
#include <utility>

#include <rapidjson/document.h>

#include "app/ModelLocator.h"
#include "app/RemoteVO.h"
#include "app/UserVO.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Scene.h"
#include "gui/g1/mainGame/G1_MainGameView.h"
#include "gui/g2/mainGame/G2_MainGameView.h"
#include "gui/g3/mainGame/G3_MainGameView.h"
#include "gui/g4/mainGame/G4_MainGameView.h"
#include "gui/h1/mainGame/H1_MainGameView.h"
#include "gui/h2/mainGame/H2_MainGameView.h"
#include "gui/h3/mainGame/H3_MainGameView.h"
#include "gui/h4/mainGame/H4_MainGameView.h"
#include "utils/JsonUtil.h"

namespace {

constexpr int kLogSiteRequestUrl = 111;
constexpr int kLogSiteReplyBody = 72;
constexpr const char* kRequestPathFormat = "/ads/req.php?g=%s&os=%d";
constexpr int kRequestOs = 0;

const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

} // namespace

HelloWorld::HelloWorld(int game, std::string adServer) : startGame(game), adServer(std::move(adServer)) {}

engine::Scene* HelloWorld::createScene(int game, const std::string& adServer) {
    engine::Scene* scene = engine::Scene::create();
    if (HelloWorld* layer = create(game, adServer)) {
        scene->addChild(layer);
    }
    return scene;
}

HelloWorld* HelloWorld::create(int game, const std::string& adServer) {
    auto* layer = new HelloWorld(game, adServer);
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HelloWorld::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    loadGold();
    if (engine::Layer* view = getGame(startGame)) {
        addChild(view);
    }
    return true;
}

void HelloWorld::loadGold() {
    UserVO::setGold(engine::Settings::getInstance().getIntegerForKey(UserVO::kGoldKey, kDefaultGold));
}

engine::Layer* HelloWorld::getGame(int n) {
    char code[16];
    std::snprintf(code, sizeof code, "g%d", n);
    sendRequestGetAppKey(code);

    switch (n) {
    case 1:
        return G1_MainGameView::create();
    case 2:
        return G2_MainGameView::create();
    case 3:
        return G3_MainGameView::create();
    case 4:
        return G4_MainGameView::create();
    case 5:
        return H1_MainGameView::create();
    case 6:
        return H2_MainGameView::create();
    case 7:
        return H3_MainGameView::create();
    case 8:
        return H4_MainGameView::create();
    default:
        // Games without a main view in this build yet; numbers outside 1..8 never have one.
        return nullptr;
    }
}

void HelloWorld::menuCloseCallback(engine::Ref* sender) {
    engine::Director::getInstance()->end();
}

void HelloWorld::sendRequestGetAppKey(const std::string& code) {
    char query[64];
    std::snprintf(query, sizeof query, kRequestPathFormat, code.c_str(), kRequestOs);
    const std::string url = adServer + query;
    engine::logf(kLogSiteRequestUrl, "url %s", url.c_str());

    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setMaxBodyBytes(kMaxReplyBytes);
    // The service answers directly; a redirect could only take the request to a host, port or
    // scheme the build does not name.
    request->setFollowRedirects(false);
    // The client keeps the request, and through it this layer, until the reply has been delivered.
    request->setResponseCallback([self = engine::RefPtr<HelloWorld>(this)](engine::HttpClient* client,
                                                                           engine::HttpResponse* response) {
        --self->pendingReplies;
        self->onHttpRequestCompleted(client, response);
    });
    ++pendingReplies;
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void HelloWorld::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
        return;
    }
    const std::vector<char>& data = response->getResponseData();
    if (data.size() > kMaxReplyBytes) {
        return;
    }
    const std::string body(data.begin(), data.end());
    engine::logLine("", kLogSiteReplyBody, engine::escapeForLog(body));

    rapidjson::Document document;
    if (JsonUtil::parseWithDepthLimit(body, document, kMaxReplyDepth).IsError() || !document.IsObject()) {
        return;
    }
    if (const rapidjson::Value* placement = findMember(document, "placement");
        placement && placement->IsString()) {
        RemoteVO::placement.assign(placement->GetString(), placement->GetStringLength());
    }
    if (const rapidjson::Value* type = findMember(document, "type"); type && type->IsInt()) {
        RemoteVO::type = type->GetInt();
    }
    if (const rapidjson::Value* key = findMember(document, "key"); key && key->IsString()) {
        RemoteVO::adsKey.assign(key->GetString(), key->GetStringLength());
        ModelLocator::getInstance()->initAds();
    }
}
