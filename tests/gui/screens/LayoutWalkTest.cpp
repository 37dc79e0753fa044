// Every game's screens on every phone and tablet shape the build runs: its start screen, the
// head-up display of a round in play, its pause, end and continue screens. Each button lies wholly
// on screen, each text too, and no two texts or buttons of one screen overlap.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/UserVO.h"
#include "app/shell/GameCatalog.h"
#include "engine/base/Rect.h"
#include "engine/director/Director.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BaseMainGame.h"
#include "gui/base/BasePauseGame.h"
#include "gui/base/BasePreGame.h"
#include "gui/h4/mainGame/H4_Char.h"
#include "gui/h4/mainGame/H4_MainGameView.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float kDt = 1.0f / 60; // seconds per frame
// Used in both directions: a box may stick out of the screen by this much, and two boxes may share
// this much.
constexpr float kSlack = 0.5f;   // points: rounding at a screen's edge, and two boxes that only touch

struct Shape {
    const char* name;
    float width, height; // pixels
};

constexpr Shape kShapes[] = {
    {"9x21", 1080, 2520},
    {"9x20", 1080, 2400},
    {"9x16", 1080, 1920},
    {"3x4", 1536, 2048},
};

/// One text or button of a screen, with its box on screen.
struct Piece {
    // Not owned; good only while the game's view is in the scene.
    engine::Node* node;
    std::string what;
    // Measured when the piece is collected, so a later move of the node does not show here.
    engine::Rect box;
};

// A node counts as shown only if it and each of its ancestors are visible, since hiding a parent
// hides what is below it.
bool shownInTree(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Starts at the parent, so a node is not below itself; callers that mean the node too must compare
// it separately.
bool isBelow(const engine::Node* node, const engine::Node* ancestor) {
    for (node = node->getParent(); node; node = node->getParent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

// Names a piece for the printed list and the failure messages. Label and Sprite are tried first;
// whatever is left is taken for a button and named by its captions and its picture.
std::string describe(const engine::Node* node) {
    std::ostringstream text;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        text << "text \"" << label->getString() << "\"";
    } else if (const auto* board = dynamic_cast<const engine::Sprite*>(node)) {
        text << "board " << board->getImagePath();
    } else {
        text << "button";
        for (const auto& child : node->getChildren()) {
            if (const auto* caption = dynamic_cast<const engine::Label*>(child.get())) {
                text << " \"" << caption->getString() << "\"";
            }
        }
        if (const auto* item = dynamic_cast<const engine::MenuItemSprite*>(node)) {
            if (const auto* picture = dynamic_cast<const engine::Sprite*>(item->getNormalImage())) {
                text << " " << picture->getImagePath();
            }
        }
    }
    return text.str();
}

// Left, bottom, then width x height, in points.
std::string describe(const engine::Rect& box) {
    std::ostringstream text;
    text << "(" << box.origin.x << ", " << box.origin.y << ", " << box.size.width << " x " << box.size.height
         << ")";
    return text.str();
}

class LayoutWalkTest : public EngineFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Settings::getInstance().reset();
        UserVO::setGold(50);
        // The size is set before a view exists, so that each game lays itself out for this shape.
        setScreenSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        engine::Settings::getInstance().reset();
        EngineFixture::TearDown();
    }

    /// The visible texts and buttons below root, leaving out those below any of skipped.
    std::vector<Piece> piecesOf(engine::Node* root, const std::vector<engine::Node*>& skipped = {}) const {
        std::vector<Piece> pieces;
        auto keep = [&](engine::Node* node) {
            // An empty label has no width and covers nothing, so it is left out along with hidden
            // nodes.
            if (!shownInTree(node) || node->getContentSize().width <= 0) {
                return;
            }
            for (engine::Node* skip : skipped) {
                // A null entry in skipped is passed over, so callers may hand in a layer that a
                // game does not have.
                if (skip && (node == skip || isBelow(node, skip))) {
                    return;
                }
            }
            pieces.push_back({node, describe(node), worldBoxOf(node)});
        };
        for (engine::Label* label : findAll<engine::Label>(root)) {
            keep(label);
        }
        for (engine::MenuItem* button : findAll<engine::MenuItem>(root)) {
            keep(button);
        }
        // The boards and panels that texts and buttons stand on must fit too, and two boards of
        // the head-up display must not overlap.
        for (engine::Sprite* board : findAll<engine::Sprite>(root)) {
            if (dynamic_cast<engine::MenuItem*>(board->getParent())) {
                continue; // a button's own picture
            }
            for (const auto& child : board->getChildren()) {
                // Only direct children count: a sprite that carries no label or menu itself is
                // taken for decoration and may overlap others.
                if (dynamic_cast<engine::Label*>(child.get()) || dynamic_cast<engine::Menu*>(child.get())) {
                    keep(board);
                    break;
                }
            }
        }
        return pieces;
    }

    /// Every piece on screen; no two pieces overlap unless one is part of the other.
    void expectFits(const std::string& screen, const std::vector<Piece>& pieces) const {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        // A wrong root or a screen that never appeared would otherwise pass, as both loops below
        // would have nothing to check.
        EXPECT_FALSE(pieces.empty()) << screen << ": nothing found to check";
        for (const Piece& p : pieces)
            std::printf("%s: %s %s\n", screen.c_str(), p.what.c_str(), describe(p.box).c_str());
        for (const Piece& piece : pieces) {
            const engine::Rect& box = piece.box;
            EXPECT_TRUE(box.getMinX() >= -kSlack && box.getMinY() >= -kSlack &&
                        box.getMaxX() <= visible.width + kSlack && box.getMaxY() <= visible.height + kSlack)
                << screen << ": " << piece.what << " at " << describe(box) << " is not wholly on the "
                << visible.width << "-wide screen";
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& a = pieces[i];
                const Piece& b = pieces[j];
                // A caption lies on its button and a text on its board, so an overlap between a
                // node and its own ancestor is expected.
                if (isBelow(a.node, b.node) || isBelow(b.node, a.node)) {
                    continue;
                }
                // Length shared by the two spans, negative when there is a gap. Spans 10 to 110
                // and 100 to 200 share 110 - 100 = 10; 10 to 110 and 110 to 200 share 0 and only
                // touch. Boxes overlap when they share more than kSlack both across and up.
                const float across =
                    std::min(a.box.getMaxX(), b.box.getMaxX()) - std::max(a.box.getMinX(), b.box.getMinX());
                const float up =
                    std::min(a.box.getMaxY(), b.box.getMaxY()) - std::max(a.box.getMinY(), b.box.getMinY());
                EXPECT_FALSE(across > kSlack && up > kSlack)
                    << screen << ": " << a.what << " at " << describe(a.box) << " overlaps " << b.what
                    << " at " << describe(b.box);
            }
        }
    }

    /// H4 only: a cot on the figure, then the frames up to the continue panel.
    void dieAndWaitForPanel(H4_MainGameView* h4) {
        h4->callEmnemy(100);
        h4->getCots().back()->setPosition(h4->getCharacter()->getPosition());
        // At most 300 frames, 5 seconds of game time, so a panel that never comes fails the check
        // below instead of hanging the test.
        for (int i = 0; i < 300 && !h4->isAskingToContinue(); ++i) {
            step(1, kDt);
        }
        ASSERT_TRUE(h4->isAskingToContinue());
    }
};

// Takes each game through its screens in the order a player meets them, measuring each one while
// it is up. One scene serves the whole loop, so every game must be gone before the next is added.
TEST_P(LayoutWalkTest, EveryScreenOfEveryGameFitsWithNothingOverlapping) {
    for (const GameCatalogEntry& game : GameCatalog::entries()) {
        SCOPED_TRACE(game.name);
        BaseMainGame* view = game.create();
        ASSERT_NE(view, nullptr);
        scene()->addChild(view);
        step(2, kDt);
        const std::string name = std::string(game.code) + " at " + GetParam().name;

        expectFits(name + ", start", piecesOf(view->getPreGameLayer()));

        view->startGame();
        // Half a second of play, so the head-up display is measured in a running round.
        step(30, kDt);
        auto* h4 = dynamic_cast<H4_MainGameView*>(view);
        // These layers belong to the view but lie over the head-up display, so their pieces are
        // not compared with it; they are measured on their own further down.
        std::vector<engine::Node*> overlays = {view->getEndGameLayer()};
        if (h4) {
            overlays.push_back(h4->getPanel());
        }
        expectFits(name + ", play", piecesOf(view, overlays));

        view->pauseGame();
        step(1, kDt);
        expectFits(name + ", pause", piecesOf(findFirst<BasePauseGame>(view)));
        view->resumeGame();
        // The view is resumed directly and not through the pause screen's button, so the screen is
        // taken down by hand.
        findFirst<BasePauseGame>(view)->removeFromParent();
        step(1, kDt);

        if (h4) {
            dieAndWaitForPanel(h4);
            expectFits(name + ", continue", piecesOf(h4->getPanel()));
            // H4 is still waiting at its question here; the restart takes it back into a round
            // before endGame is called.
            view->restartGame();
            step(1, kDt);
        }

        view->endGame();
        step(2, kDt);
        ASSERT_TRUE(view->getEndGameLayer()->isVisible());
        expectFits(name + ", end", piecesOf(view->getEndGameLayer()));

        view->removeFromParent();
        step(1, kDt);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutWalkTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& paramInfo) {
                             // GoogleTest allows only letters, digits and underscores in this name
                             // and wants it unique, hence "9x21" and not "9:21".
                             return std::string(paramInfo.param.name);
                         });

} // namespace
