/*
 * Drives dialogs as a player would: show one, step a frame so it appears, send touches or the back
 * key, then step until it has closed. Callbacks append to a shared list of answers, which tests
 * compare as a whole, so a missing, wrong or repeated answer fails alike. Tests that show several
 * dialogs in turn clear the list and let each one close before the next.
 */
#include "utils/DialogUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Director;
using engine::Vec2;
using Type = DialogUtil::DialogType;

// Long enough for the closing animation and the removal after it.
constexpr int kCloseFrames = 20;
// Outside the centred background on the 720 x 1280 screen.
const Vec2 kOutside{20.0f, 20.0f};

class DialogUtilTest : public EngineFixture {
protected:
    // ASSERT macros need a void function, and a failure returns from this helper only, not from
    // the test that called it.
    void showCounting(Type type, const std::string& message = "Leave the game?") {
        DialogUtil::showDialog(
            message, type, [this] { answers.push_back("yes"); }, [this] { answers.push_back("no"); });
        step();
        ASSERT_NE(dialog(), nullptr);
    }

    DialogUtil* dialog() const { return findFirst<DialogUtil>(); }

    /// The world position of the centre of the dialog's button showing text.
    Vec2 buttonCentre(const std::string& text) const {
        // Matches the exact text on a label at any depth below the button; the first match in tree
        // order wins.
        for (engine::MenuItemSprite* item : findAll<engine::MenuItemSprite>()) {
            for (engine::Label* label : findAll<engine::Label>(item)) {
                if (label->getString() == text) {
                    const engine::Size& size = item->getContentSize();
                    return item->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
                }
            }
        }
        // A function that returns a value cannot use ASSERT, so the failure is recorded and the
        // origin returned.
        ADD_FAILURE() << "no button " << text;
        return {};
    }

    bool backKey() { return Director::getInstance()->getEventDispatcher()->dispatchBackKey(); }

    std::vector<std::string> answers;
};

TEST_F(DialogUtilTest, ShowsOnTheNextFrameAboveEverythingWithItsContent) {
    DialogUtil::showDialog("Leave the game?", Type::DismissIsNo);
    // Still null here: the dialog joins the scene during a later frame, not inside showDialog.
    EXPECT_EQ(dialog(), nullptr);

    step();

    DialogUtil* shown = dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), scene());
    EXPECT_EQ(shown->getLocalZOrder(), DialogUtil::kZOrder);
    EXPECT_EQ(shown->getMessage(), "Leave the game?");
    EXPECT_NE(findLabel("Leave the game?"), nullptr);
    ASSERT_NE(shown->getChildByName("sprBg"), nullptr);
    EXPECT_EQ(shown->getContentSize().width, shown->getChildByName("sprBg")->getContentSize().width);
    EXPECT_EQ(findAll<engine::MenuItemSprite>().size(), 2u);

    // Further frames must not add a second copy of the same request.
    step(10);
    EXPECT_EQ(findAll<DialogUtil>().size(), 1u) << "a dialog is shown once";
}

TEST_F(DialogUtilTest, TouchOutsideAnswersYesOnlyForTypeTwo) {
    struct Case {
        Type type;
        const char* answer;
    };
    // The casts pass raw type numbers, to pin that an outside touch answers no for those too.
    const Case cases[] = {
        {Type::DismissIsYes, "yes"},
        {Type::DismissIsNo, "no"},
        {static_cast<Type>(1), "no"},
        {static_cast<Type>(3), "no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        answers.clear();
        showCounting(c.type);

        tap(kOutside);

        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        // The old dialog has to be gone before the next round, or dialog() could find it instead
        // of the new one.
        step(kCloseFrames);
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(DialogUtilTest, TouchInsideChangesNothingAndNothingBeneathIsTouched) {
    int beneath = 0;
    auto* under = engine::LayerColor::create({0, 0, 0, 255});
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&beneath](engine::Touch*, engine::Event*) {
        // Always true after the increment, so this listener would claim any touch that reached it,
        // and beneath would show it.
        return ++beneath > 0;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);
    scene()->addChild(under);
    showCounting(Type::DismissIsYes);
    engine::Node* background = dialog()->getChildByName("sprBg");
    // Centred across and 5 units inside the edge, so the point is still on the background.
    const Vec2 nearTop = background->convertToWorldSpace(
        Vec2(background->getContentSize().width / 2, background->getContentSize().height - 5.0f));

    tap(nearTop);
    tap(kOutside);

    // Two taps but a single answer: the inside tap neither answered nor closed the dialog, or the
    // outside one would have had nothing to answer.
    EXPECT_EQ(answers, std::vector<std::string>{"yes"}) << "only the outside touch answers";
    EXPECT_EQ(beneath, 0);
}

TEST_F(DialogUtilTest, ButtonsAnswerOnceAndTheDialogClosesAnimated) {
    for (const char* button : {"Yes", "No"}) {
        SCOPED_TRACE(button);
        answers.clear();
        showCounting(Type::DismissIsNo);
        // Taken before the first tap, because closing shrinks the background; the same point is
        // tapped again while it closes.
        const Vec2 centre = buttonCentre(button);

        tap(centre);
        step();

        // The conversion to std::string compares the text; two char pointers would compare
        // addresses.
        EXPECT_EQ(answers, std::vector<std::string>{button == std::string("Yes") ? "yes" : "no"});
        ASSERT_NE(dialog(), nullptr) << "still closing";
        // One frame is enough for the scale and opacity to have started falling, while the dialog
        // is still in the scene.
        EXPECT_LT(dialog()->getChildByName("sprBg")->getScale(), 1.0f);
        EXPECT_LT(dialog()->getOpacity(), 255);
        tap(centre);
        tap(kOutside);
        // A closing dialog does not consume the back key either.
        EXPECT_FALSE(backKey());
        EXPECT_EQ(answers.size(), 1u) << "a closing dialog answers nothing more";

        step(kCloseFrames);
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(DialogUtilTest, EmptyCallBacksOnlyClose) {
    DialogUtil::showDialog("Saved.", Type::DismissIsYes);
    step();

    // This touch would answer yes, but no callback was given, so closing is all that may happen.
    tap(kOutside);
    step(kCloseFrames);

    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(DialogUtilTest, BackKeyAnswersTheTopDialogAndIsLeftAloneWithoutOne) {
    EXPECT_FALSE(backKey()) << "no dialog: the host handles the key";
    // Each dialog gets only the callback its type should trigger on the back key, and the texts
    // tell which dialog answered.
    DialogUtil::showDialog("lower", Type::DismissIsYes, [this] { answers.push_back("lower yes"); });
    step();
    DialogUtil::showDialog("upper", Type::DismissIsNo, {}, [this] { answers.push_back("upper no"); });
    step();

    EXPECT_TRUE(backKey());
    EXPECT_EQ(answers, std::vector<std::string>{"upper no"});
    // No frame has been stepped since the first key, so the upper dialog is still closing and the
    // key must pass it by and reach the lower one.
    EXPECT_TRUE(backKey());
    EXPECT_EQ(answers, (std::vector<std::string>{"upper no", "lower yes"}));
    // Both are closing now, so the key is left to the host.
    EXPECT_FALSE(backKey());

    step(kCloseFrames);
    EXPECT_EQ(dialog(), nullptr);
}

} // namespace
