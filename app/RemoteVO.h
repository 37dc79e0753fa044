#pragma once

#include <string>

/// The advertising configuration received for the chosen game. Process-wide, never stored; the
/// values stay at their initial ones until a reply brings usable members.
class RemoteVO {
public:
    RemoteVO() = delete;

    static inline int type = 0;
    static inline std::string placement;
    static inline std::string adsKey;
};
