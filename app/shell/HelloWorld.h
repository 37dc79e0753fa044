#pragma once

#include <string>

#include "engine/scene/Layer.h"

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
    static constexpr size_t kMaxReplyBytes = 64 * 1024;
    /// Replies nested deeper than this (objects and arrays) are dropped.
    static constexpr unsigned kMaxReplyDepth = 64;

    /// An empty scene holding one root layer that starts game.
    static engine::Scene* createScene(int game = kStartGame,
                                      const std::string& adServer = MINIGAMES_AD_SERVER);
    /// Autoreleased root layer, or null when its initialisation failed.
    static HelloWorld* create(int game = kStartGame, const std::string& adServer = MINIGAMES_AD_SERVER);

    /// Stores the balance read from the settings store ("gold", default 50) and adds the view of the
    /// start game.
    bool init() override;
    /// The balance step of init(): UserVO takes the stored "gold" (default 50) and writes it back.
    static void loadGold();

    /// Sends the ad-configuration request for "g<n>" (for every n), then returns a new main view for n
    /// in 1..8, or null when that game has none.
    engine::Layer* getGame(int n);

    /// Ends the engine.
    void menuCloseCallback(engine::Ref* sender);

    /// GET <server>/ads/req.php?g=<code>&os=0; the reply arrives on the main thread.
    void sendRequestGetAppKey(const std::string& code);
    /// Fills RemoteVO from a usable reply and hands a received key to the host; anything else is
    /// dropped.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    /// Whether an ad-configuration request of this layer has not been answered yet (its reply, or
    /// its failure, not yet handled).
    bool isAdReplyPending() const { return pendingReplies > 0; }

private:
    HelloWorld(int game, std::string adServer);

    int startGame;
    std::string adServer;
    int pendingReplies = 0;
};
