/*
 * Checks the game table against its lookups and against the bots: numbers run from 1 without gaps,
 * request codes follow from the numbers, and a view made by an entry can be started by the bot
 * made for the same number. The numbers just outside the table, 0 and count() + 1, stand for games
 * that have no entry.
 */
#include "app/shell/GameCatalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/GameBots.h"
#include "engine/base/RefPtr.h"
#include "gui/base/BaseMainGame.h"
#include "tests/support/EngineFixture.h"

namespace {

class GameCatalogTest : public EngineFixture {};

constexpr unsigned kSeed = 3;
constexpr int kStartFrames = 180; // time enough for every bot to press its game's start button

TEST_F(GameCatalogTest, EntriesAreNumberedFromOneInOrderWithTheirRequestCodes) {
    int expected = 1;
    for (const GameCatalogEntry& game : GameCatalog::entries()) {
        EXPECT_EQ(game.number, expected);
        EXPECT_EQ(game.code, std::string("g").append(std::to_string(expected)));
        // Compares addresses, so find must hand out the table's own entry and not an equal copy.
        EXPECT_EQ(GameCatalog::find(expected), &game);
        for (const char* text : {game.name, game.goal, game.controls, game.backdrop, game.figure}) {
            EXPECT_TRUE(text && *text) << "game " << expected;
        }
        ++expected;
    }
    // The loop leaves expected one past the last number: with three entries it would end at 4,
    // which is count() + 1.
    EXPECT_EQ(expected, GameCatalog::count() + 1);
    EXPECT_EQ(GameCatalog::find(0), nullptr);
    EXPECT_EQ(GameCatalog::find(GameCatalog::count() + 1), nullptr);
}

TEST_F(GameCatalogTest, TheRequestCodeOfANumberWithoutAnEntryIsGAndTheNumber) {
    for (const GameCatalogEntry& game : GameCatalog::entries()) {
        EXPECT_EQ(GameCatalog::requestCode(game.number), game.code);
    }
    // The sign is kept in the code, so -3 must give "g-3".
    for (int n : {0, -3, GameCatalog::count() + 1}) {
        EXPECT_EQ(GameCatalog::requestCode(n), std::string("g").append(std::to_string(n)));
    }
}

TEST_F(GameCatalogTest, EachEntryMakesAViewThatItsOwnBotStartsPlaying) {
    for (const GameCatalogEntry& game : GameCatalog::entries()) {
        SCOPED_TRACE(game.name);
        engine::RefPtr<BaseMainGame> view = game.create();
        ASSERT_NE(view.get(), nullptr);
        scene()->addChild(view.get());
        std::unique_ptr<GameBot> bot = GameBots::make(game.number, view.get(), kSeed);
        ASSERT_NE(bot, nullptr);
        ASSERT_NE(view->getPreGameLayer(), nullptr);
        // The pre-game layer going away is the sign that the round began. The loop ends on that
        // frame, or after 180 frames, which the bot is told are 1/60 s each: three seconds.
        for (int frame = 0; frame < kStartFrames && view->getPreGameLayer(); ++frame) {
            bot->beforeFrame(1.0f / 60);
            step();
        }
        EXPECT_EQ(view->getPreGameLayer(), nullptr) << "the bot never started its game";
        // The bot was made with the view's raw pointer, so it goes before the view leaves the
        // scene.
        bot.reset();
        view->removeFromParent();
    }
}

TEST_F(GameCatalogTest, NoViewOrNoEntryMakesNoBot) {
    for (const GameCatalogEntry& game : GameCatalog::entries()) {
        EXPECT_EQ(GameBots::make(game.number, nullptr, kSeed), nullptr) << game.name;
    }
    engine::RefPtr<BaseMainGame> view = GameCatalog::entries().front().create();
    EXPECT_EQ(GameBots::make(0, view.get(), kSeed), nullptr);
    EXPECT_EQ(GameBots::make(GameCatalog::count() + 1, view.get(), kSeed), nullptr);
}

} // namespace
