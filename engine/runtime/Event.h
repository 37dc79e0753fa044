#pragma once

namespace engine {

class EventTarget;

/// The touch event handed to listener callbacks, alongside the Touch.
class Event {
public:
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled };

    explicit Event(Type kind) : type(kind) {}

    Type getType() const { return type; }
    /// The node of the listener being called (null for a fixed-priority listener).
    EventTarget* getCurrentTarget() const { return currentTarget; }
    void setCurrentTarget(EventTarget* node) { currentTarget = node; }
    /// No later listener receives this event.
    void stopPropagation() { stopped = true; }
    bool isStopped() const { return stopped; }

private:
    Type type;
    EventTarget* currentTarget = nullptr;
    bool stopped = false;
};

} // namespace engine
