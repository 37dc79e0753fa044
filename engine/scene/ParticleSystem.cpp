/*
 * Simulates a pool of short-lived particles and turns each living one into a tinted quad.
 * initWithFile reads a plist into a Config, sizes the pool and schedules the per-frame update,
 * which emits, ages and moves particles; draw then reads what update left. The living particles
 * fill the first particleCount slots of the pool, and emission, death and drawing all rely on
 * that. The active flag governs emission alone, so a stopped system keeps animating until its last
 * particle dies.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/PlistValue.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// A malformed file must not make the engine reserve unbounded memory.
constexpr int kMaxParticlesLimit = 10000;
// Floor for a particle's life, which emitParticle divides by to get its size and colour rates; a
// variance larger than the lifespan could otherwise give zero or less.
constexpr float kMinLifespan = 1e-4f; // seconds
// A particle larger than twice the screen's longer side looks no different, and the renderers would
// pay for every pixel of it.
constexpr float kMaxParticleSize = 2 * EngineContext::kDesignHeight; // points

/// Reads a number of the dict into out; absent keys keep out. False (with the reason) when the key
/// is there but not an <integer> or <real>.
bool readNumber(const PlistValue& dict, const char* key, float& out, std::string& error) {
    const PlistValue* value = dict.find(key);
    if (!value) {
        return true;
    }
    // The plist parser's strtod also accepts words such as nan and inf, so a real element can hold
    // a value that is not finite.
    if (!value->isNumber() || !std::isfinite(value->number)) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    out = static_cast<float>(value->number);
    return true;
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
    auto* system = new ParticleSystem();
    return autoreleasedIf(system, system->initWithFile(plistPath));
}

bool ParticleSystem::initWithFile(const std::string& plistPath) {
    Node::init();
    std::string error;
    const std::string xml = readPlistFile(plistPath, error);
    std::optional<PlistValue> root;
    if (!xml.empty()) {
        root = parsePlist(xml, error);
        if (root && root->type != PlistValue::Type::Dict) {
            error = "the root is not a dict";
            root.reset();
        }
    }
    Config read;
    if (root) {
        float maxParticles = 0.0f;
        const struct {
            const char* key;
            float* field;
        } numbers[] = {
            {"duration", &read.duration},
            {"emissionRate", &read.emissionRate},
            {"maxParticles", &maxParticles},
            {"particleLifespan", &read.lifespan},
            {"particleLifespanVariance", &read.lifespanVariance},
            {"angle", &read.angle},
            {"angleVariance", &read.angleVariance},
            {"speed", &read.speed},
            {"speedVariance", &read.speedVariance},
            {"gravityx", &read.gravity.x},
            {"gravityy", &read.gravity.y},
            {"sourcePositionVariancex", &read.sourcePositionVariance.x},
            {"sourcePositionVariancey", &read.sourcePositionVariance.y},
            {"startParticleSize", &read.startSize},
            {"startParticleSizeVariance", &read.startSizeVariance},
            {"finishParticleSize", &read.finishSize},
            {"startColorRed", &read.startColor[0]},
            {"startColorGreen", &read.startColor[1]},
            {"startColorBlue", &read.startColor[2]},
            {"startColorAlpha", &read.startColor[3]},
            {"finishColorRed", &read.finishColor[0]},
            {"finishColorGreen", &read.finishColor[1]},
            {"finishColorBlue", &read.finishColor[2]},
            {"finishColorAlpha", &read.finishColor[3]},
        };
        bool ok = true;
        for (const auto& number : numbers) {
            ok = ok && readNumber(*root, number.key, *number.field, error);
        }
        const PlistValue* textureName = root->find("textureFileName");
        if (ok && (!textureName || textureName->type != PlistValue::Type::String)) {
            error = "no \"textureFileName\" string";
            ok = false;
        }
        // Checked before the cast to int, whose result is undefined for a float outside int's
        // range. A fraction within range is cut off, so 50.7 gives 50 slots.
        if (ok && (maxParticles < 0 || maxParticles > kMaxParticlesLimit)) {
            error = "maxParticles out of range";
            ok = false;
        }
        if (ok && read.emissionRate < 0) {
            error = "negative emissionRate";
            ok = false;
        }
        if (ok) {
            read.maxParticles = static_cast<int>(maxParticles);
            read.textureFileName = textureName->string;
        } else {
            root.reset();
        }
    }
    if (!root) {
        // Effects are made again and again (one for every cleared level): name a bad file once.
        static std::unordered_set<std::string> reported;
        if (reported.insert(FileUtils::getInstance()->fullPathFor(plistPath)).second) {
            warnf(kLogParticles, "particle file %s unusable: %s", plistPath.c_str(), error.c_str());
        }
        // Emits nothing, but is still a node that can be placed and removed.
        return true;
    }
    config = read;
    texture = EngineContext::get().getTextureCache()->addImage(config.textureFileName);
    particles.resize(static_cast<size_t>(config.maxParticles));
    duration = config.duration;
    resetSystem();
    scheduleUpdate();
    return true;
}

// Empties the pool by its count alone; old slot contents stay until emitParticle overwrites them.
// The duration is left as it is, so a value given to setDuration survives a restart.
void ParticleSystem::resetSystem() {
    active = true;
    elapsed = 0.0f;
    emitCounter = 0.0f;
    particleCount = 0;
}

void ParticleSystem::stopSystem() {
    active = false;
    emitCounter = 0.0f;
}

// Maps the generator's range linearly: its lowest value gives -1, its highest 1. Each call
// advances the generator, so adding, dropping or reordering calls changes what a given seed
// produces.
float ParticleSystem::randomMinus1To1() {
    constexpr auto span = static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return static_cast<float>(random() - std::minstd_rand::min()) / span * 2.0f - 1.0f;
}

// Needs a free slot, which update checks before each call. Every field of the slot is set here,
// because it may still hold a dead particle's values.
void ParticleSystem::emitParticle() {
    Particle& p = particles[particleCount++];
    p.life = std::max(kMinLifespan, config.lifespan + config.lifespanVariance * randomMinus1To1());
    p.position = {config.sourcePositionVariance.x * randomMinus1To1(),
                  config.sourcePositionVariance.y * randomMinus1To1()};
    float angle = (config.angle + config.angleVariance * randomMinus1To1()) * kRadiansPerDegree;
    float speed = config.speed + config.speedVariance * randomMinus1To1();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size =
        std::clamp(config.startSize + config.startSizeVariance * randomMinus1To1(), 0.0f, kMaxParticleSize);
    // A negative finish size keeps the start size, as particle editors write it.
    float finish = config.finishSize < 0 ? p.size : std::min(config.finishSize, kMaxParticleSize);
    // Change per second that reaches the finish size as life ends: from 32 to 8 over 2 seconds is
    // -12.
    p.sizeDelta = (finish - p.size) / p.life;
    for (int c = 0; c < 4; ++c) {
        p.color[c] = std::clamp(config.startColor[c], 0.0f, 1.0f);
        p.colorDelta[c] = (std::clamp(config.finishColor[c], 0.0f, 1.0f) - p.color[c]) / p.life;
    }
}

void ParticleSystem::update(float dt) {
    if (active && config.emissionRate > 0) {
        float interval = 1.0f / config.emissionRate;
        emitCounter += dt;
        // The counter holds time not yet turned into particles. At 10 per second the interval is
        // 0.1, so a dt of 0.25 emits two and carries about 0.05 into the next frame.
        while (particleCount < particles.size() && emitCounter > interval) {
            emitParticle();
            emitCounter -= interval;
        }
        // A full pool drops the time owed; if kept, it would come out as a burst once slots are
        // freed.
        if (particleCount == particles.size()) {
            emitCounter = 0.0f;
        }
        elapsed += dt;
        // Tested after emitting, so the frame that crosses the end still emits for its whole dt. A
        // negative duration never ends.
        if (duration >= 0 && elapsed > duration) {
            stopSystem();
        }
    } else if (active && duration >= 0) {
        elapsed += dt;
        if (elapsed > duration) {
            stopSystem();
        }
    }
    for (size_t i = 0; i < particleCount;) {
        Particle& p = particles[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last living particle fills the gap, which keeps the living ones contiguous
            // without shifting. The index stays put, as the particle moved in has not been aged
            // this frame.
            p = particles[--particleCount];
            continue;
        }
        // Velocity first, then position with the new velocity: from rest, a gravity of -100 over
        // 0.1 seconds gives a velocity of -10 and a move of -1.
        p.velocity += config.gravity * dt;
        p.position += p.velocity * dt;
        p.size = std::clamp(p.size + p.sizeDelta * dt, 0.0f, kMaxParticleSize);
        for (int c = 0; c < 4; ++c) {
            p.color[c] = std::clamp(p.color[c] + p.colorDelta[c] * dt, 0.0f, 1.0f);
        }
        ++i;
    }
    // Kept last, since the parent gives up its reference here; nothing of this node is used
    // afterwards.
    if (!active && particleCount == 0 && autoRemoveOnFinish && getParent()) {
        removeFromParent();
    }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& toWorld, uint8_t displayedOpacity,
                          const Color3B& displayedColor) {
    if (!texture || texture->isEmpty()) {
        return;
    }
    for (size_t i = 0; i < particleCount; ++i) {
        const Particle& p = particles[i];
        float half = p.size / 2;
        auto channel = [](float value, uint8_t by) {
            // Relies on the clamps in emitParticle and update to keep value in 0 to 1, as a
            // product outside a byte's range has no defined conversion. 0.5 of 255 gives 127.
            return static_cast<uint8_t>(value * static_cast<float>(by));
        };
        Color4B tint{channel(p.color[0], displayedColor.r), channel(p.color[1], displayedColor.g),
                     channel(p.color[2], displayedColor.b), channel(p.color[3], displayedOpacity)};
        list.addQuad(texture.get(), tint, toWorld,
                     Rect(p.position.x - half, p.position.y - half, p.size, p.size));
    }
}

} // namespace engine
