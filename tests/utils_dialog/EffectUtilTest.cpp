/*
 * Plays effects on nodes in fixed time steps and checks when each stage ends and in what order the
 * nodes enter, leave and die. Probe nodes write these events into a journal shared through the
 * fixture, which can still be read after a node has been destroyed. An effect runs its action,
 * then an optional end action, then starts an optional next effect and removes itself.
 */
#include "utils/EffectUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "tests/support/EngineFixture.h"

namespace {

// At this step an action of 0.5 s takes 30 frames and one of 0.25 s takes 15; the frame counts
// below are chosen around these ends.
constexpr float kDt = 1.0f / 60;

/// A node that writes when it enters and leaves the scene and when it dies.
class Probe : public engine::Node {
public:
    static Probe* create(std::string name, std::vector<std::string>& journal) {
        auto* probe = new Probe(std::move(name), journal);
        return engine::autoreleasedIf(probe, probe->init());
    }
    void onEnter() override {
        Node::onEnter();
        journal.push_back(name + " enters");
    }
    void onExit() override {
        Node::onExit();
        journal.push_back(name + " leaves");
    }

private:
    Probe(std::string label, std::vector<std::string>& sink) : name(std::move(label)), journal(sink) {}
    // Private, so a probe can't live on the stack or be deleted directly; "dies" is written when
    // its last reference is released.
    ~Probe() override { journal.push_back(name + " dies"); }

    std::string name;
    // A reference, so the vector must outlive the probe, whose destructor still writes to it.
    std::vector<std::string>& journal;
};

class EffectUtilTest : public EngineFixture {
protected:
    /// A configured effect whose only owner, once the frame's pool drains, is the effect itself.
    EffectUtil* makeEffect(engine::Node* node, engine::FiniteTimeAction* action,
                           engine::FiniteTimeAction* endAction = nullptr, EffectUtil* next = nullptr) {
        auto* effect = new EffectUtil();
        effect->init();
        effect->setEffect(node, action, endAction, next);
        // Gives the reference from new to the pool, so the test has nothing to release.
        effect->autorelease();
        return effect;
    }

    std::vector<std::string> journal;
};

TEST_F(EffectUtilTest, PlaysTheActionThenRemovesItselfWithItsNode) {
    Probe* node = Probe::create("A", journal);
    EffectUtil* effect = makeEffect(node, engine::MoveBy::create(0.5f, {100.0f, 0.0f}));
    effect->startEffect();
    EXPECT_EQ(effect->getParent(), scene());
    EXPECT_EQ(effect->getLocalZOrder(), EffectUtil::kZOrder);

    // 29 frames are about 0.483 s, just short of the end; the 30th completes the move, and effect
    // and node must go in that same frame.
    step(29, kDt);
    EXPECT_EQ(journal, std::vector<std::string>{"A enters"});
    step(1, kDt);

    EXPECT_EQ(journal, (std::vector<std::string>{"A enters", "A leaves", "A dies"}));
    EXPECT_TRUE(findAll<EffectUtil>().empty());
}

TEST_F(EffectUtilTest, EndActionRunsAfterTheAction) {
    Probe* node = Probe::create("A", journal);
    EffectUtil* effect =
        makeEffect(node, engine::MoveBy::create(0.5f, {100.0f, 0.0f}), engine::FadeOut::create(0.25f));
    effect->startEffect();

    step(30, kDt);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getOpacity(), 255) << "the end action starts after the action";
    // Eight frames are about 0.13 s of the 0.25 s fade, so the node is partly transparent. Eight
    // more make about 0.27 s, past its end, and from there the journal is read because the node is
    // gone.
    step(8, kDt);
    EXPECT_LT(node->getOpacity(), 255);
    EXPECT_EQ(findAll<EffectUtil>().size(), 1u);

    step(8, kDt);
    EXPECT_TRUE(findAll<EffectUtil>().empty());
    EXPECT_EQ(journal.back(), "A dies");
}

TEST_F(EffectUtilTest, ChainedEffectStartsBeforeTheFirstRemovesItself) {
    Probe* second = Probe::create("B", journal);
    // The test doesn't start this effect itself: it has to stay alive unstarted until the first
    // one reaches it.
    EffectUtil* b = makeEffect(second, engine::MoveBy::create(0.25f, {0.0f, 50.0f}));
    Probe* first = Probe::create("A", journal);
    EffectUtil* a =
        makeEffect(first, engine::MoveBy::create(0.25f, {50.0f, 0.0f}), engine::FadeOut::create(0.25f), b);
    a->startEffect();

    // A needs 0.25 s + 0.25 s, or 30 frames, so B must not have entered after 29. Frame 31 is
    // safely past the handover.
    step(29, kDt);
    EXPECT_EQ(journal, std::vector<std::string>{"A enters"}) << "B waits for A's action and end action";
    step(2, kDt);
    EXPECT_EQ(journal, (std::vector<std::string>{"A enters", "B enters", "A leaves", "A dies"}));
    EXPECT_EQ(findAll<EffectUtil>().size(), 1u);

    // This brings the total to 47 frames, enough for B's 15 after its start at about frame 30.
    step(16, kDt);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A enters", "B enters", "A leaves", "A dies", "B leaves", "B dies"}));
    EXPECT_TRUE(findAll<EffectUtil>().empty());
}

} // namespace
