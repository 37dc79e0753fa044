#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/shell/HelloWorld.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
}

/// Colour and buffer depths the platform gives the drawing surface, in bits.
struct ContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

/// The application object: the host calls it at launch and when the app leaves or returns to the
/// screen. Main thread only.
class AppShell {
public:
    static constexpr const char* kTitle = MINIGAMES_TITLE;
    static constexpr float kFrameInterval = 1.0f / 60.0f; // seconds

    struct Options {
        /// The game the root layer starts, by its GameCatalog number.
        int game = HelloWorld::kStartGame;
        std::string adServer = MINIGAMES_AD_SERVER;
        /// The srand48 seed; the clock in seconds when empty.
        std::optional<long> seed;
        /// Makes the first scene instead of the root layer's (the desktop's session, which makes the
        /// picker or the game's root scene and keeps what it made); empty: the root layer with game.
        std::function<engine::Scene*()> firstScene;
    };

    AppShell() = default;
    explicit AppShell(Options startOptions) : options(std::move(startOptions)) {}

    /// Replaces the options; only before launch() has any effect on the run.
    void setOptions(Options value) { options = std::move(value); }
    const Options& getOptions() const { return options; }

    /// What the platform needs before it creates the surface.
    ContextAttributes getContextAttributes() const { return {}; }

    /// Seeds the random numbers, sets the frame interval and the design resolution, and runs the root
    /// scene. The host sets the screen's frame size first. Always true.
    bool launch();
    /// The root layer of the scene launch() made, kept from then on (its game's main view is
    /// getRoot()->getGameView()); null before launch(), or when firstScene made the first scene.
    HelloWorld* getRoot() const { return root.get(); }
    /// Stops the frame loop, then pauses the background music; a settings write that failed is
    /// tried once more.
    void enterBackground();
    /// Restarts the frame loop, then resumes the background music, whatever the music switch says.
    void enterForeground();

private:
    Options options;
    engine::RefPtr<HelloWorld> root;
};
