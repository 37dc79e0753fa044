/*
 * Covers the small base types: reference counting with the autorelease pool, rectangles, affine
 * transforms and the log. The tests are independent, but the pool and the log settings are global,
 * so tests drain the pool and take their sinks out again before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {

// Makes destruction visible by adding to a counter owned by the test, which must outlive the
// object.
class Counted : public Ref {
public:
    explicit Counted(int* counter) : destroyed(counter) {}
    ~Counted() override { ++*destroyed; }

private:
    int* destroyed;
};

} // namespace

TEST(Ref, AutoreleasedObjectDiesAtTheDrainUnlessRetained) {
    int destroyed = 0;
    auto* loose = new Counted(&destroyed);
    loose->autorelease();
    // The count goes 1 from new, 2 with the RefPtr, 1 after release and 2 after retain.
    // autorelease leaves it at 2 until the drain takes one back, so held survives with 1 while
    // loose, with no other owner, dies.
    RefPtr<Counted> held = new Counted(&destroyed);
    held->release(); // the creator's reference; the RefPtr keeps one
    held->retain();
    held->autorelease();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(held->getReferenceCount(), 1u);
    RefPtr<Counted> copy = held;
    EXPECT_EQ(held->getReferenceCount(), 2u);
    // copy still holds a reference, so the object lives on until the reset below.
    held = nullptr;
    EXPECT_EQ(destroyed, 1);
    copy.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST(Ref, ObjectsAutoreleasedDuringTheDrainWaitForTheNext) {
    int destroyed = 0;
    struct Chain : Ref {
        int* destroyed;
        explicit Chain(int* d) : destroyed(d) {}
        ~Chain() override {
            ++*destroyed;
            (new Counted(destroyed))->autorelease();
        }
    };
    (new Chain(&destroyed))->autorelease();
    // Destroying the Chain puts a new object into the pool that is being drained. It must wait, so
    // this drain counts 1 and the next one 2.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 1);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 2);
}

TEST(Rect, EdgesAreInsideAndTouchingRectanglesIntersect) {
    // Covers x from 10 to 40 and y from 20 to 60, with all four edges included.
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    // The two share only the corner point (40, 60), which is enough to intersect.
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(40.5f, 60, 5, 5)));
}

TEST(AffineTransform, InverseUndoesAndConcatAppliesInnerFirst) {
    AffineTransform move{1, 0, 0, 1, 10, 0};
    AffineTransform scale{2, 0, 0, 2, 0, 0};
    // The argument is applied first: (1, 1) is scaled to (2, 2), then moved to (12, 2). The other
    // order would give x = 22.
    Vec2 p = move.concat(scale).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 2);
    AffineTransform both = move.concat(scale);
    Vec2 back = both.invert().apply(p);
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
}

TEST(Log, LinesFollowTheTagSiteTextFormat) {
    std::vector<std::string> lines;
    setLogSink([&lines](const std::string& line) { lines.push_back(line); }, true);
    // logf takes no tag, so its line starts with the dash; logLine puts its tag in front of it.
    logf(9000, "value %d", 5);
    logLine("HTTP", 12, "done");
    warnf(9001, "missing %s", "a.png");
    setLogSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"-9000: value 5", "HTTP-12: done", "-9001: missing a.png"}));
}

TEST(Log, WarningsAreAlwaysWrittenAndDebugLinesOnlyWhenOn) {
    std::vector<std::string> lines;
    // The debug switch is global, so its old value is saved here and put back at the end for later
    // tests.
    const bool wasEnabled = isDebugLogEnabled();
    setDebugLogEnabled(false);
    setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    logf(9000, "silent");
    logLine("HTTP", 12, "silent");
    warnLine("settings", 9400, "shown");
    setDebugLogEnabled(true);
    logf(9000, "shown too");
    // The sink refers to the local list, so it is removed before the list goes away.
    setLogSink({});
    setDebugLogEnabled(wasEnabled);
    EXPECT_EQ(lines, (std::vector<std::string>{"settings-9400: shown", "-9000: shown too"}));
}
