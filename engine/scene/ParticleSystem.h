#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// Emits textured quads described by a particle .plist. The particles move in this node's own
/// space. Its randomness comes from a generator of its own, so it never draws from lrand48.
class ParticleSystem : public Node {
public:
    /// A missing or malformed file logs one line naming it and gives a system that emits nothing.
    static ParticleSystem* create(const std::string& plistPath);
    bool initWithFile(const std::string& plistPath);

    /// Starts emitting afresh (the particles alive are dropped).
    void resetSystem();
    /// Stops emitting; the particles alive live out their lives.
    void stopSystem();
    /// Emitting (the duration has not run out and stopSystem was not called).
    bool isActive() const { return active; }
    /// Removes this node from its parent once it is inactive and its last particle has died.
    void setAutoRemoveOnFinish(bool value) { autoRemoveOnFinish = value; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish; }
    size_t getParticleCount() const { return particleCount; }
    size_t getTotalParticles() const { return particles.size(); }
    /// -1 emits for ever.
    void setDuration(float seconds) { duration = seconds; }
    float getDuration() const { return duration; }
    Texture* getTexture() const { return texture.get(); }
    void setRandomSeed(uint32_t seed) { random.seed(seed); }

    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& worldTransform, uint8_t displayedOpacity,
              const Color3B& displayedColor) override;
    const char* getTypeName() const override { return "ParticleSystem"; }

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float size = 0.0f;
        float sizeDelta = 0.0f;
        float color[4] = {};
        float colorDelta[4] = {};
        float life = 0.0f;
    };

    struct Config {
        float duration = -1.0f;
        float emissionRate = 0.0f;
        int maxParticles = 0;
        float lifespan = 1.0f;
        float lifespanVariance = 0.0f;
        float angle = 0.0f;
        float angleVariance = 0.0f;
        float speed = 0.0f;
        float speedVariance = 0.0f;
        Vec2 gravity;
        Vec2 sourcePositionVariance;
        float startSize = 0.0f;
        float startSizeVariance = 0.0f;
        float finishSize = 0.0f;
        float startColor[4] = {1, 1, 1, 1};
        float finishColor[4] = {1, 1, 1, 1};
        std::string textureFileName;
    };

    static constexpr uint32_t kDefaultSeed = 0x5eed1234u;

    float randomMinus1To1();
    void emitParticle();

    Config config;
    RefPtr<Texture> texture;
    std::vector<Particle> particles;
    size_t particleCount = 0;
    float duration = -1.0f;
    float elapsed = 0.0f;
    float emitCounter = 0.0f;
    bool active = false;
    bool autoRemoveOnFinish = false;
    std::minstd_rand random{kDefaultSeed};
};

} // namespace engine
