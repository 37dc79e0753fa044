/*
 * Keeps one handler and passes it the page's hidden flag; another listen() replaces it. The
 * handler is stored before the callback is registered, because the callback calls it directly.
 */
#include "engine/backend/web/WebVisibility.h"

#include <emscripten/html5.h>

namespace engine {
namespace {

std::function<void(bool)> onChange;

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    onChange(event->hidden != 0);
    return EM_FALSE;
}

} // namespace

void WebVisibility::listen(std::function<void(bool hidden)> changed) {
    onChange = std::move(changed);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
}

} // namespace engine
