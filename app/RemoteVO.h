#pragma once

#include <cstddef>
#include <string>

/// The advertising configuration received for the chosen game. Process-wide, never stored; the
/// values stay at their initial ones until a reply brings usable members.
class RemoteVO {
public:
    RemoteVO() = delete;

    /// Replies longer than this are dropped unread.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    /// Replies nested deeper than this (objects and arrays) are dropped.
    static constexpr unsigned kMaxReplyDepth = 64;

    /// Reads the body of an ad-configuration reply: a JSON object within kMaxReplyBytes and
    /// kMaxReplyDepth. Each usable member is taken ("placement" a string, "type" an int, "key" a
    /// string) and the others are left as they were; a key then hands the configuration to the host
    /// (ModelLocator::initAds). Any other body changes nothing.
    static void applyReply(const std::string& body);

    static inline int type = 0;
    static inline std::string placement;
    static inline std::string adsKey;
};
