// The picker on every shape a window lays it out for, with the table's games and with more or fewer:
// each game's texts stay inside its card, the cards neither overlap each other nor the title, the
// coins and the footer, and the footer and the quit question fit the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "app/UserVO.h"
#include "app/shell/GameCatalog.h"
#include "desktop/GamePicker.h"
#include "engine/base/Rect.h"
#include "engine/director/Director.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Label.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float kSlack = 0.5f; // points

struct Shape {
    const char* name;
    float width, height; // pixels
};

constexpr Shape kShapes[] = {
    {"9x21", 1080, 2520}, {"9x20", 1080, 2400}, {"9x19", 1080, 2280},
    {"9x16", 1080, 1920}, {"3x4", 1536, 2048},
};

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > kSlack &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > kSlack;
}

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

/// A list of count games, the table's rows over again, numbered 1 to count; 0 for the table itself.
std::vector<GameCatalogEntry> gamesOf(int count) {
    const auto table = GameCatalog::entries();
    if (count == 0) {
        return {table.begin(), table.end()};
    }
    std::vector<GameCatalogEntry> games;
    for (int i = 0; i < count; ++i) {
        games.push_back(table[static_cast<size_t>(i) % table.size()]);
        games.back().number = i + 1;
    }
    return games;
}

class GamePickerLayoutTest : public EngineFixture,
                             public ::testing::WithParamInterface<std::tuple<Shape, int>> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Settings::getInstance().reset();
        UserVO::setGold(50);
        // The shape itself, not what today's window clamps it to, so the picker is ready for every
        // shape the build runs.
        const Shape& shape = std::get<0>(GetParam());
        setScreenSize(shape.width, shape.height);
        games = gamesOf(std::get<1>(GetParam()));
        picker = GamePicker::create({}, games);
        scene()->addChild(picker);
        step();
    }
    void TearDown() override {
        engine::Settings::getInstance().reset();
        EngineFixture::TearDown();
    }

    std::vector<GameCatalogEntry> games;
    GamePicker* picker = nullptr;
};

TEST_P(GamePickerLayoutTest, EveryCardHoldsItsTextsAndTheFooterAndQuestionFit) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Rect screen{0.0f, 0.0f, visible.width, visible.height};
    const auto& entries = picker->getEntries();
    ASSERT_EQ(entries.size(), games.size());
    std::vector<engine::Label*> inCards;
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(games[i].name + (" (entry " + std::to_string(i + 1) + ")"));
        const engine::Rect card = worldBoxOf(entries[i]);
        EXPECT_TRUE(inside(card, screen));
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(overlap(card, worldBoxOf(entries[j]))) << "overlaps entry " << j + 1;
        }
        std::vector<engine::Label*> texts = findAll<engine::Label>(entries[i]);
        ASSERT_EQ(texts.size(), 3u) << "name, goal and controls";
        for (size_t a = 0; a < texts.size(); ++a) {
            EXPECT_TRUE(inside(worldBoxOf(texts[a]), card))
                << "\"" << texts[a]->getString() << "\" spills out";
            for (size_t b = a + 1; b < texts.size(); ++b) {
                EXPECT_FALSE(overlap(worldBoxOf(texts[a]), worldBoxOf(texts[b])))
                    << "\"" << texts[a]->getString() << "\" overlaps \"" << texts[b]->getString() << "\"";
            }
            inCards.push_back(texts[a]);
        }
    }
    int checked = 0;
    for (engine::Label* label : findAll<engine::Label>(picker)) {
        if (std::find(inCards.begin(), inCards.end(), label) != inCards.end()) {
            continue;
        }
        ++checked; // the title, the coins, the footer, and the question with its two buttons
        EXPECT_TRUE(inside(worldBoxOf(label), screen)) << "\"" << label->getString() << "\" is cut";
        if (shown(label)) { // not the hidden quit question, which covers the entries when asked
            for (engine::Node* entry : entries) {
                EXPECT_FALSE(overlap(worldBoxOf(label), worldBoxOf(entry)))
                    << "\"" << label->getString() << "\" is under an entry";
            }
        }
    }
    EXPECT_EQ(checked, 6);
    picker->back();
    for (engine::MenuItemSprite* button : findAll<engine::MenuItemSprite>(picker)) {
        if (std::find(entries.begin(), entries.end(), button) == entries.end()) {
            EXPECT_TRUE(inside(worldBoxOf(button), screen)) << "a button of the quit question";
        }
    }
}

// 0: the table's games; the others as many games as the table might hold one day.
INSTANTIATE_TEST_SUITE_P(Shapes, GamePickerLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Values(0, 1, 9, 12, 16)),
                         [](const ::testing::TestParamInfo<std::tuple<Shape, int>>& paramInfo) {
                             const int count = std::get<1>(paramInfo.param);
                             return std::string(std::get<0>(paramInfo.param).name) +
                                    (count == 0 ? "_TheTable" : "_" + std::to_string(count) + "Games");
                         });

} // namespace
