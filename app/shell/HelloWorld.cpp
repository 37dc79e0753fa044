/*
 * Starts one game under a root layer and fetches that game's advertising configuration in the
 * background. init loads the coin balance and then calls getGame, which sends the request before
 * it creates the view and does not wait for the answer. Each reply comes back through the
 * request's callback, which counts it off and drops it once the layer has left the screen.
 * Otherwise onHttpRequestCompleted checks it and passes the body to RemoteVO.
 */
#include "app/shell/HelloWorld.h"

#include <cstdio>
#include <utility>

#include "app/UserVO.h"
#include "app/shell/GameCatalog.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kLogSiteRequestUrl = 111;
constexpr int kLogSiteReplyBody = 72;
constexpr int kLogSiteReplyDropped = 73;
constexpr const char* kRequestPathFormat = "/ads/req.php?g=%s&os=%d";
constexpr int kRequestOs = 0;

} // namespace

HelloWorld::HelloWorld(int game, std::string adServerUrl)
    : startGame(game), adServer(std::move(adServerUrl)) {}

engine::Scene* HelloWorld::createScene(int game, const std::string& adServer, HelloWorld** root) {
    engine::Scene* scene = engine::Scene::create();
    HelloWorld* layer = create(game, adServer);
    // The scene is returned even when the layer could not be made, so a caller learns of the
    // failure only through root.
    if (layer) {
        scene->addChild(layer);
    }
    if (root) {
        *root = layer;
    }
    return scene;
}

HelloWorld* HelloWorld::create(int game, const std::string& adServer) {
    auto* layer = new HelloWorld(game, adServer);
    if (!layer->init()) {
        // The layer is not in the autorelease pool yet, so the reference from new has to be given
        // up here.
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
    if (BaseMainGame* view = getGame(startGame)) {
        addChild(view);
        gameView = view;
    }
    return true;
}

void HelloWorld::loadGold() {
    UserVO::setGold(engine::Settings::getInstance().getIntegerForKey(UserVO::kGoldKey, kDefaultGold));
}

BaseMainGame* HelloWorld::getGame(int n) {
    sendRequestGetAppKey(GameCatalog::requestCode(n));
    // A number without an entry has no view.
    const GameCatalogEntry* entry = GameCatalog::find(n);
    return entry ? entry->create() : nullptr;
}

BaseMainGame* HelloWorld::getGameView() const {
    // gameView keeps the view alive even after it was removed from this layer, so a non-null
    // pointer does not prove that it is still shown; its parent does.
    return gameView && gameView->getParent() == this ? gameView.get() : nullptr;
}

void HelloWorld::menuCloseCallback(engine::Ref* sender) {
    engine::Director::getInstance()->end();
}

void HelloWorld::sendRequestGetAppKey(const std::string& code) {
    // The fixed text and the os digit take 20 characters, which leaves room for a code of up to
    // 43; snprintf would cut a longer one short. Code "g8" gives 22 characters.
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
    request->setResponseCallback([self = engine::RefPtr<HelloWorld>(this),
                                  code](engine::HttpClient* client, engine::HttpResponse* response) {
        // Counted off before the check below, so that a dropped reply also ends the wait that
        // isAdReplyPending reports.
        --self->pendingReplies;
        if (self->leftTheScreen) {
            // The game that asked is no longer shown: its configuration must not reach the next.
            engine::logf(kLogSiteReplyDropped, "reply for %s dropped: its game is no longer shown",
                         code.c_str());
            return;
        }
        self->onHttpRequestCompleted(client, response);
    });
    // Counted before the send, so the callback finds its own request in the count however early it
    // runs.
    ++pendingReplies;
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void HelloWorld::onExit() {
    engine::Layer::onExit();
    // Nothing clears the flag again. A reply still on its way keeps the layer alive through the
    // callback and finds the flag set.
    leftTheScreen = true;
}

void HelloWorld::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
        return;
    }
    const std::vector<char>& data = response->getResponseData();
    // A reply of exactly kMaxReplyBytes still passes.
    if (data.size() > kMaxReplyBytes) {
        return;
    }
    const std::string body(data.begin(), data.end());
    engine::logLine("", kLogSiteReplyBody, engine::escapeForLog(body));
    RemoteVO::applyReply(body);
}
