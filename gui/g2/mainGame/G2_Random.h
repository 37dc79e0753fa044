#pragma once

#include <cstdlib>

namespace g2 {

/// One draw of the process-wide generator reduced to [0, range).
inline int randomBelow(int range) {
    return static_cast<int>(static_cast<unsigned long>(lrand48()) % static_cast<unsigned long>(range));
}

} // namespace g2
