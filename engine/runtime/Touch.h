#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

/// Where a finger's touch stands: the phases every platform reports and the dispatcher delivers.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One finger, in design points. The dispatcher keeps one Touch per finger id while it is down.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return id; }
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    /// Location minus previous location.
    Vec2 getDelta() const { return location - previousLocation; }

    /// A new press of finger touchId at point (the dispatcher reuses Touch objects).
    void start(int touchId, const Vec2& point);
    /// The finger moved (or lifted) at location.
    void moveTo(const Vec2& point);

private:
    friend class EventDispatcher;

    Touch(int id, const Vec2& location);

    int id;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

} // namespace engine
