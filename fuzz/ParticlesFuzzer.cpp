// Particle plists against arbitrary bytes: a system made from one never crashes while it runs and
// draws for a few seconds of frames.
#include <cstdint>

#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/DrawList.h"
#include "engine/scene/ParticleSystem.h"
#include "fuzz/FuzzEnvironment.h"

namespace {

constexpr int kFrames = 120;
constexpr float kFrameSeconds = 1.0f / 60;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::setUp();
    FuzzEnvironment::writeFile("particles.plist", data, size);
    engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::create("particles.plist"));
    // No frame runs here, so the end of a frame's drain happens by hand.
    engine::AutoreleasePool::getInstance().drain();
    if (!system) {
        return 0;
    }
    static engine::DrawList list;
    for (int frame = 0; frame < kFrames; ++frame) {
        system->update(kFrameSeconds);
        list.clear();
        system->draw(list, engine::AffineTransform::IDENTITY, 255, engine::Color3B::WHITE);
    }
    return 0;
}
