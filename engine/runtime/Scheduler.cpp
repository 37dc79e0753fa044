/*
 * Holds callbacks keyed by target and key and runs those that are due, once per update(). The
 * walking flag links the methods: while update() walks, add() puts new entries in pending and
 * removals only mark entries dead, so the vector under the walk keeps its size and addresses.
 * compact() then drops the dead entries and appends the pending ones. Retiming, pausing and
 * marking dead act on entries in place, so the rest of the same walk sees them.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
namespace {

// Sums of a fixed dt drift by a few ulps; a timer due within this margin runs in this frame.
constexpr float kDueMargin = 1e-5f; // seconds

} // namespace

void Scheduler::schedulePerFrame(Callback callback, Ref* target, const std::string& key, bool paused) {
    Entry entry;
    entry.callback = std::move(callback);
    entry.target = target;
    entry.key = key;
    entry.perFrame = true;
    entry.paused = paused;
    add(std::move(entry));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    assert(interval >= 0.0f && delay >= 0.0f && "schedule: interval and delay must not be negative");
    Entry entry;
    entry.callback = std::move(callback);
    entry.target = target;
    entry.key = key;
    entry.interval = interval;
    entry.repeat = repeat;
    entry.delay = delay;
    entry.perFrame = false;
    entry.paused = paused;
    add(std::move(entry));
}

// A live entry with the same target and key is retimed in place: its elapsed time and run count
// restart, its callback and paused flag stay, and those of the new entry are dropped.
void Scheduler::add(Entry entry) {
    assert(entry.callback && "schedule: the callback is empty");
    if (Entry* existing = find(entry.key, entry.target)) {
        // The running callback may be this very one, so it is kept; only the timing is replaced.
        existing->perFrame = entry.perFrame;
        existing->interval = entry.interval;
        existing->repeat = entry.repeat;
        existing->delay = entry.delay;
        existing->elapsed = 0.0f;
        existing->runs = 0;
        return;
    }
    (walking ? pending : entries).push_back(std::move(entry));
}

// Dead entries are skipped, so a key removed during a walk counts as free and can be scheduled
// again before compact() runs.
Scheduler::Entry* Scheduler::find(const std::string& key, const Ref* target) {
    for (auto* list : {&entries, &pending}) {
        for (Entry& entry : *list) {
            if (!entry.dead && entry.target == target && entry.key == key) {
                return &entry;
            }
        }
    }
    return nullptr;
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    // update() does not iterate pending, so erasing here is fine even in the middle of a walk.
    std::erase_if(pending, [&](const Entry& e) { return e.target == target && e.key == key; });
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        if (entry.target == target && entry.key == key && !entry.dead) {
            // Erasing during a walk would shift the entries under update()'s index and could
            // destroy the callback that is running.
            if (walking) {
                entry.dead = true;
            } else {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            // One match is enough, since add() keeps at most one live entry per target and key.
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    std::erase_if(pending, [&](const Entry& e) { return e.target == target; });
    if (walking) {
        for (Entry& entry : entries) {
            if (entry.target == target) {
                entry.dead = true;
            }
        }
    } else {
        std::erase_if(entries, [&](const Entry& e) { return e.target == target; });
    }
}

void Scheduler::unscheduleAll() {
    // Entries scheduled earlier in the same walk are dropped here too, before they have ever run.
    pending.clear();
    if (walking) {
        for (Entry& entry : entries) {
            entry.dead = true;
        }
    } else {
        entries.clear();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return const_cast<Scheduler*>(this)->find(key, target) != nullptr;
}

// Takes effect within a running walk, as update() tests the flag before each entry. A paused timer
// gathers no elapsed time, so it resumes where it stopped.
void Scheduler::pauseTarget(const Ref* target) {
    for (auto* list : {&entries, &pending}) {
        for (Entry& entry : *list) {
            if (entry.target == target) {
                entry.paused = true;
            }
        }
    }
}

void Scheduler::resumeTarget(const Ref* target) {
    for (auto* list : {&entries, &pending}) {
        for (Entry& entry : *list) {
            if (entry.target == target) {
                entry.paused = false;
            }
        }
    }
}

void Scheduler::runEntry(Entry& entry, float dt) {
    // The callback may remove or release its own node; the node lives until the call returns.
    RefPtr<Ref> keep(entry.target);
    entry.callback(dt);
}

void Scheduler::update(float dt) {
    assert(!walking && "Scheduler::update called from a scheduled callback");
    walking = true;
    // New entries go to pending while walking, so this vector neither grows nor moves.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (entry.perFrame && !entry.dead && !entry.paused) {
            runEntry(entry, dt);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (entry.perFrame || entry.dead || entry.paused) {
            continue;
        }
        entry.elapsed += dt;
        // The delay replaces the interval for the first run only. With delay 2, interval 0.5 and
        // repeat 1 the runs come at about 2.0 s and 2.5 s.
        float due = (entry.runs == 0 && entry.delay > 0.0f) ? entry.delay : entry.interval;
        if (entry.elapsed + kDueMargin < due) {
            continue;
        }
        float passed = entry.elapsed;
        // The excess carries over: at interval 0.5 an elapsed 0.6 leaves 0.1. A timer runs at most
        // once per update, so a long frame is caught up over later ones. The max matters when the
        // margin let a run start slightly early.
        entry.elapsed = std::max(0.0f, entry.elapsed - due);
        // With repeat 2, runs 1 and 2 leave the entry alive and run 3 exceeds the count, which
        // gives three runs.
        ++entry.runs;
        // Marked before the call, so the last run may schedule its key afresh.
        if (entry.repeat != kRepeatForever && entry.runs > entry.repeat) {
            entry.dead = true;
        }
        runEntry(entry, passed);
    }
    walking = false;
    compact();
}

// Removing first and appending after keeps the entries in the order they were scheduled.
void Scheduler::compact() {
    std::erase_if(entries, [](const Entry& e) { return e.dead; });
    for (Entry& entry : pending) {
        entries.push_back(std::move(entry));
    }
    pending.clear();
}

} // namespace engine
