/*
 * Runs the stored function from update, whatever the progress. An empty function is skipped, and a
 * clone holds its own copy.
 */
#include "engine/action/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float t) {
    if (function) {
        function();
    }
}

CallFunc* CallFunc::clone() const {
    return tagged(create(function));
}

} // namespace engine
