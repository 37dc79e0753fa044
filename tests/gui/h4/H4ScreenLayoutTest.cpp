#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/runtime/Texture.h"
#include "tests/gui/h4/H4Fixture.h"

namespace {

/// The node's own rectangle on screen (its parents have no rotation in these layouts).
engine::Rect screenBox(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

class H4ScreenLayoutTest : public H4Fixture {
protected:
    /// The label showing exactly text below root, or null.
    engine::Label* labelBelow(engine::Node* root, const std::string& text) const {
        for (engine::Label* label : findAll<engine::Label>(root)) {
            if (label->getString() == text) {
                return label;
            }
        }
        return nullptr;
    }

    /// The end screen's close button, found by its picture, or null.
    engine::MenuItemSprite* closeButtonOf(engine::Node* root) const {
        for (engine::MenuItemSprite* button : findAll<engine::MenuItemSprite>(root)) {
            auto* picture = dynamic_cast<engine::Sprite*>(button->getNormalImage());
            if (picture && picture->getTexture() && picture->getTexture()->getPath() == "common/close.png") {
                return button;
            }
        }
        return nullptr;
    }
};

// The size-64 title hangs from the top of the panel and the close button stands at a fixed place
// near its top-right corner; on a panel too short for both the button covered the end of the title.
TEST_F(H4ScreenLayoutTest, EndScreenCloseButtonStaysClearOfTheTitle) {
    BaseEndGame* end = view->getEndGameLayer();
    engine::Label* title = labelBelow(end, "Game Over");
    engine::MenuItemSprite* close = closeButtonOf(end);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(close, nullptr);
    ASSERT_GT(title->getContentSize().width, 0.0f);
    ASSERT_GT(close->getContentSize().width, 0.0f);
    EXPECT_FALSE(screenBox(title).intersectsRect(screenBox(close)));
}

// The question's column, the price box and the OK button all hang on the panel picture at fixed
// or size-derived places; on a narrow picture the price box sat on top of the question.
TEST_F(H4ScreenLayoutTest, ContinuePanelQuestionStaysClearOfThePriceAndTheOkButton) {
    start();
    step(1, kDt);
    dieAndWaitForPanel();
    engine::Node* panel = view->getPanel();
    engine::Label* question = labelBelow(panel, "Are you want to continue with coin");
    ASSERT_NE(question, nullptr);
    const engine::Rect questionBox = screenBox(question);
    engine::Node* priceBox = view->getCostLabel()->getParent();
    EXPECT_FALSE(questionBox.intersectsRect(screenBox(priceBox)));
    EXPECT_FALSE(questionBox.intersectsRect(screenBox(view->getOkBtn())));
    EXPECT_FALSE(questionBox.intersectsRect(screenBox(view->getCloseBtn())));
}

// On a 9:20 phone the 700-wide panel shrinks to the screen: its close button is in reach and ends
// the round on its end screen, and OK still continues.
TEST_F(H4ScreenLayoutTest, OnANarrowPhoneBothContinueButtonsAreInReachAndWork) {
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "close" : "OK");
        view->removeFromParent();
        step(1, kDt);
        setScreenSize(1080, 2400);
        view = H4_MainGameView::create();
        scene()->addChild(view);
        step(1, kDt);
        UserVO::setGold(50);
        start();
        step(1, kDt);
        dieAndWaitForPanel();
        engine::MenuItemImage* button = close ? view->getCloseBtn() : view->getOkBtn();
        const engine::Rect box = screenBox(button);
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_LE(box.getMaxX(), width());
        press(button);
        step(2, kDt);
        EXPECT_FALSE(view->getPanel()->isVisible());
        EXPECT_EQ(view->getEndGameLayer()->isVisible(), close);
        EXPECT_EQ(UserVO::getGold(), close ? 50 : 40);
    }
}

// The ball count is written in white on the middle of the ball picture; a white sparkle there
// made the count unreadable.
TEST_F(H4ScreenLayoutTest, BallCountSitsOnADarkPartOfTheBallPicture) {
    engine::Label* count = view->getBallLabel();
    ASSERT_EQ(count->getTextColor().r, 255);
    auto* picture = dynamic_cast<engine::Sprite*>(view->getBallBtn()->getNormalImage());
    ASSERT_NE(picture, nullptr);
    const engine::Texture* texture = picture->getTexture();
    ASSERT_NE(texture, nullptr);
    const int width = texture->getPixelsWide();
    const int height = texture->getPixelsHigh();
    ASSERT_GT(width, 0);
    const std::vector<uint8_t>& pixels = texture->getPixels();
    // The glyphs of a one-digit count at the label's size cover about this square around the centre.
    constexpr int kHalf = 10; // pixels
    double sum = 0.0;
    int counted = 0;
    for (int y = height / 2 - kHalf; y < height / 2 + kHalf; ++y) {
        for (int x = width / 2 - kHalf; x < width / 2 + kHalf; ++x) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            sum += (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
            ++counted;
        }
    }
    EXPECT_LT(sum / counted, 0.7) << "white text needs a darker ground";
}

} // namespace
