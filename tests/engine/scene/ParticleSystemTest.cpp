/*
 * Runs particle systems described by plist files that the tests write themselves, and checks
 * emission, the particle cap, lifetime, repeatability, error reports, sizes and batching.
 * particles() builds the plist text, and the fixture puts the texture it names into a temporary
 * asset folder before each test. A test writes the file, creates a system from it, adds it to the
 * scene and steps frames; counts then come from the system and geometry from the director's draw
 * list.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/director/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PlistValue.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssetDir.h"

using namespace engine;

namespace {

// Builds a complete plist from the four values the tests vary; the rest is fixed. A duration of -1
// serves for systems that keep emitting. Other tests edit this text by position, relying on it to
// start with "<plist" and end with "</plist>", so keep both ends as they are.
std::string particles(float duration, float rate, int maxParticles, float life) {
    auto real = [](const char* key, float value) {
        return std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>";
    };
    return "<plist version=\"1.0\"><dict>" + real("duration", duration) + real("emissionRate", rate) +
           "<key>maxParticles</key><integer>" + std::to_string(maxParticles) + "</integer>" +
           real("particleLifespan", life) + real("angle", 90) + real("angleVariance", 30) +
           real("speed", 100) + real("speedVariance", 20) + real("gravityy", -50) +
           real("startParticleSize", 8) + real("finishParticleSize", 2) + real("startColorAlpha", 1) +
           real("finishColorAlpha", 0) +
           "<key>textureFileName</key><string>spark.png</string></dict></plist>";
}

} // namespace

class ParticleSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        files.writePng("spark.png", 4, 4);
        files.useAsAssetRoot();
    }
    TempAssetDir files;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToTheCapAndDrawsQuads) {
    files.write("fire.plist", particles(-1, 60, 20, 10));
    ParticleSystem* system = ParticleSystem::create("fire.plist");
    scene()->addChild(system);
    step(10);
    // 60 particles a second over 10 frames of a sixtieth of a second make 10; the tolerance of 1
    // allows for rounding in the summed time.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 10, 1);
    step(30);
    // 40 frames would emit 40 particles, but the cap is 20. With a life of 10 seconds none has
    // died yet, so the count is exact.
    EXPECT_EQ(system->getParticleCount(), 20u);
    EXPECT_TRUE(system->isActive());
    auto quads = Director::getInstance()->getDrawList().getQuads();
    EXPECT_EQ(quads.size(), 20u);
    EXPECT_EQ(quads[0].texture, system->getTexture());
}

TEST_F(ParticleSystemTest, FiniteSystemStopsAndRemovesItselfWhenAsked) {
    files.write("burst.plist", particles(0.2f, 100, 50, 0.3f));
    ParticleSystem* system = ParticleSystem::create("burst.plist");
    system->setAutoRemoveOnFinish(true);
    scene()->addChild(system);
    // 15 frames are 0.25 seconds, past the duration of 0.2. About 20 particles come out by then,
    // well below the cap of 50.
    step(15);
    EXPECT_FALSE(system->isActive());
    // The last particles are born at about 0.2 seconds and live for 0.3, so they are gone after
    // some 30 frames; 45 have run by the end of this step.
    step(30);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, DoesNotDrawFromTheGamesRandomSequenceAndRepeatsExactly) {
    files.write("fire.plist", particles(-1, 60, 20, 10));
    // Seeds the generator, runs one system for 20 frames and returns a corner of its last quad
    // with the next number from lrand48().
    auto run = [this] {
        srand48(7);
        ParticleSystem* system = ParticleSystem::create("fire.plist");
        system->setPosition(100, 100);
        scene()->addChild(system);
        step(20);
        Vec2 corner = Director::getInstance()->getDrawList().getQuads().back().corners[0];
        // Takes the system out so that the second run starts with the same scene as the first.
        system->removeFromParent();
        return std::make_pair(corner, lrand48());
    };
    auto first = run();
    auto second = run();
    // With the same seed the first number must equal the one each run got after its particles. Had
    // the system drawn even one number, the run would have returned the second of the sequence.
    srand48(7);
    EXPECT_EQ(first.second, lrand48()) << "the particles drew nothing from lrand48";
    EXPECT_EQ(first.first, second.first);
}

TEST_F(ParticleSystemTest, UnusableFilesLogOneLineOnceAndEmitNothing) {
    // Six characters replace "<plist", leaving an opening tag that no longer matches the closing
    // "</plist>".
    files.write("text.plist", particles(-1, 60, 20, 10).replace(0, 6, "<nope>"));
    files.write("huge.plist", particles(-1, 60, 100000000, 10));
    files.write("wrongtype.plist", "<plist><dict><key>emissionRate</key><string>fast</string>"
                                   "<key>textureFileName</key><string>spark.png</string></dict></plist>");
    // A well-formed file padded past the cap with a comment.
    std::string padded = particles(-1, 60, 20, 10);
    // The closing "</plist>" is 8 characters long, so the comment lands just inside the root
    // element and the file stays valid but for its size.
    padded.insert(padded.size() - 8, "<!--" + std::string(kMaxPlistBytes, ' ') + "-->");
    files.write("long.plist", padded);
    for (const char* name : {"missing.plist", "text.plist", "huge.plist", "wrongtype.plist", "long.plist"}) {
        // The log grows with each file in the loop, so the check is against the count before this
        // one.
        size_t before = logLines().size();
        ParticleSystem* system = ParticleSystem::create(name);
        // An unusable file still gives a system, one that emits nothing, so it can be added and
        // stepped like any other.
        ASSERT_NE(system, nullptr);
        scene()->addChild(system);
        step(10);
        EXPECT_EQ(system->getParticleCount(), 0u) << name;
        ASSERT_EQ(logLines().size(), before + 1) << name;
        EXPECT_NE(logLines().back().find(std::string("-9006: particle file ") + name), std::string::npos);
        ParticleSystem::create(name);
        EXPECT_EQ(logLines().size(), before + 1) << name << " is named once";
    }
}

TEST_F(ParticleSystemTest, ParticleSizesStayWithinTwiceTheScreen) {
    // The last value lies just under the largest float, about 3.4028e38, so merely doubling it
    // overflows to infinity.
    for (const char* size : {"20000", "46000", "100000", "3e38", "3.4e38"}) {
        SCOPED_TRACE(size);
        std::string file = particles(-1, 60, 20, 10);
        const std::string start = "<key>startParticleSize</key><real>";
        const size_t value = file.find(start) + start.size();
        // Swaps the text between the tag and the next "<" for the size under test. The finish size
        // gets the same treatment, so particles do not shrink back to a normal size as they age.
        file.replace(value, file.find('<', value) - value, size);
        const std::string finish = "<key>finishParticleSize</key><real>";
        const size_t finishValue = file.find(finish) + finish.size();
        file.replace(finishValue, file.find('<', finishValue) - finishValue, size);
        files.write(std::string("big") + size + ".plist", file);
        ParticleSystem* system = ParticleSystem::create(std::string("big") + size + ".plist");
        scene()->addChild(system);
        step(30);
        ASSERT_GT(system->getParticleCount(), 0u);
        for (const DrawQuad& quad : Director::getInstance()->getDrawList().getQuads()) {
            const float width = quad.corners[1].x - quad.corners[0].x;
            // A width that is not a number fails both comparisons, and an infinite one fails the
            // upper bound.
            EXPECT_GT(width, 0.0f);
            EXPECT_LE(width, 2 * Director::kDesignHeight);
        }
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, BatchNodeHoldsSystemsOfItsTexture) {
    files.write("fire.plist", particles(-1, 60, 5, 10));
    ParticleBatchNode* batch = ParticleBatchNode::create("spark.png");
    ParticleSystem* system = ParticleSystem::create("fire.plist");
    // The system hangs under the batch, not directly under the scene; it must still run and have
    // each of its 5 particles drawn once.
    batch->addChild(system);
    scene()->addChild(batch);
    step(30);
    EXPECT_EQ(system->getTexture(), batch->getTexture());
    EXPECT_EQ(Director::getInstance()->getDrawList().getQuads().size(), 5u);
}
