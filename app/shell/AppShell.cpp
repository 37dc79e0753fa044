/*
 * Starts a game on the shared Director, and passes the app's moves to and from the background on
 * to the frame loop and the music. Leaving the screen also flushes the settings store. A host may
 * launch again on the same object, and root then follows the newest launch.
 */
#include "app/shell/AppShell.h"

#include <cstdlib>
#include <ctime>

#include "app/shell/HelloWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Scene.h"

bool AppShell::launch() {
    // Comes before the scene is made, so random draws during its creation already follow the seed.
    srand48(options.seed ? *options.seed : static_cast<long>(time(nullptr)));
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    director->setDesignResolutionSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight);
    HelloWorld* created = nullptr;
    director->runWithScene(options.firstScene
                               ? options.firstScene()
                               : HelloWorld::createScene(options.game, options.adServer, &created));
    root = created;
    return true;
}

void AppShell::enterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::Audio::get()->pauseBackgroundMusic();
    // The process may be ended in the background without a word: a failed write gets its last try.
    engine::Settings::getInstance().flush();
}

void AppShell::enterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::Audio::get()->resumeBackgroundMusic();
}
