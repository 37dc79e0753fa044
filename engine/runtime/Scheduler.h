#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

/// The repeat count of a timer that runs until it is unscheduled.
inline constexpr unsigned kRepeatForever = UINT_MAX;

/// Per-frame callbacks and interval timers, each keyed by (target, key). update() runs every live,
/// unpaused per-frame callback in the order scheduled, then the interval timers in the order
/// scheduled. Changes made while it walks (new keys, removals) take effect after the walk; a change
/// of timing for a key that exists applies at once.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    /// Every frame. The target is not retained, except while its callback runs; whoever owns the
    /// target must unschedule it before destroying it (Node does so).
    void schedulePerFrame(Callback callback, Ref* target, const std::string& key, bool paused);
    /// Every interval seconds (0 = every frame), the first run after delay when delay > 0, repeat + 1
    /// runs in all (kRepeatForever: no end). The callback receives the time since its last run.
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);

    /// Runs one frame of callbacks with the frame's dt in seconds.
    void update(float dt);

private:
    struct Entry {
        Callback callback;
        Ref* target = nullptr;
        std::string key;
        float interval = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        unsigned repeat = kRepeatForever;
        unsigned runs = 0;
        bool perFrame = true;
        bool paused = false;
        bool dead = false;
    };

    void add(Entry entry);
    Entry* find(const std::string& key, const Ref* target);
    void runEntry(Entry& entry, float dt);
    void compact();

    std::vector<Entry> entries;
    std::vector<Entry> pending;
    bool walking = false;
};

} // namespace engine
