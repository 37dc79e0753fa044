#pragma once

#include <functional>

namespace engine {

/// The page's visibilitychange: a hidden tab is the app in the background, a shown one in the
/// foreground again.
class WebVisibility {
public:
    /// changed(hidden) runs on every change of the page's visibility.
    static void listen(std::function<void(bool hidden)> changed);
};

} // namespace engine
