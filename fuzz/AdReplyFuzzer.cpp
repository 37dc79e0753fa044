// The ad-configuration reply against arbitrary bodies: whatever the server sends, logging it and
// reading it (RemoteVO::applyReply, which the root layer's reply handler calls) never crashes, and
// every call-out it makes hands the host well-formed JSON.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "app/InterfaceJNI.h"
#include "app/RemoteVO.h"
#include "engine/base/Log.h"
#include "engine/host/HostBridge.h"
#include "fuzz/FuzzEnvironment.h"

namespace {

void setUpOnce() {
    static const bool done = [] {
        FuzzEnvironment::setUp();
        engine::HostBridge::setDesktopHandler(InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod,
                                              [](int, const std::string& json) {
                                                  rapidjson::Document document;
                                                  document.Parse(json.data(), json.size());
                                                  if (document.HasParseError()) {
                                                      std::abort();
                                                  }
                                              });
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUpOnce();
    const std::string body(reinterpret_cast<const char*>(data), size);
    // As the handler does with a body within the size cap: log it escaped, then read it.
    if (body.size() <= RemoteVO::kMaxReplyBytes) {
        (void)engine::escapeForLog(body);
    }
    RemoteVO::applyReply(body);
    return 0;
}
