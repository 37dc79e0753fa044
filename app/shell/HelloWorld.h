#pragma once

#include <string>

#include "app/RemoteVO.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "gui/base/BaseMainGame.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Ref;
class Scene;
} // namespace engine

/// The root layer: loads the coin balance, creates the chosen game's main view as its only child and
/// asks the ad-configuration service for that game's advertising configuration.
class HelloWorld : public engine::Layer {
public:
    static constexpr int kStartGame = 8;
    static constexpr int kDefaultGold = 50;
    /// Replies longer than this are dropped unread.
    static constexpr size_t kMaxReplyBytes = RemoteVO::kMaxReplyBytes;

    /// An empty scene holding one root layer that starts game. When root is given it receives that
    /// layer (null when its initialisation failed), so the host need not look for it in the scene.
    static engine::Scene* createScene(int game = kStartGame,
                                      const std::string& adServer = MINIGAMES_AD_SERVER,
                                      HelloWorld** root = nullptr);
    /// Autoreleased root layer, or null when its initialisation failed.
    static HelloWorld* create(int game = kStartGame, const std::string& adServer = MINIGAMES_AD_SERVER);

    /// Stores the balance read from the settings store ("gold", default 50) and adds the view of the
    /// start game.
    bool init() override;
    /// The balance step of init(): UserVO takes the stored "gold" (default 50) and writes it back.
    static void loadGold();

    /// Sends the ad-configuration request with GameCatalog's code of n (for every n), then returns a
    /// new main view made by GameCatalog's entry n, or null when n has no entry.
    BaseMainGame* getGame(int n);
    /// The main view init() created and added as this layer's child, while it is one; else null.
    BaseMainGame* getGameView() const;

    /// Ends the engine.
    void menuCloseCallback(engine::Ref* sender);

    /// GET <server>/ads/req.php?g=<code>&os=0; the reply arrives on the main thread.
    void sendRequestGetAppKey(const std::string& code);
    /// Logs the body of a successful reply within kMaxReplyBytes and hands it to
    /// RemoteVO::applyReply; anything else is dropped.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    /// Whether an ad-configuration request of this layer has not been answered yet (its reply, or
    /// its failure, not yet handled).
    bool isAdReplyPending() const { return pendingReplies > 0; }

    /// Leaving the screen (a host that shows another game in its place): a reply that comes later
    /// belongs to a game no longer shown, and is dropped.
    void onExit() override;

private:
    HelloWorld(int game, std::string adServer);

    int startGame;
    std::string adServer;
    engine::RefPtr<BaseMainGame> gameView; // the child init() added
    int pendingReplies = 0;
    bool leftTheScreen = false; // set by onExit: replies are dropped from then on
};
