// The ad-configuration reply handler against arbitrary bodies: whatever the server sends, the
// handler never crashes, and every call-out it makes hands the host well-formed JSON.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "app/InterfaceJNI.h"
#include "app/shell/HelloWorld.h"
#include "engine/base/RefPtr.h"
#include "engine/host/HostBridge.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "fuzz/FuzzEnvironment.h"

namespace {

// Nothing listens there: the launch's own request fails and is never delivered (no frame runs).
constexpr const char* kDeadServer = "http://127.0.0.1:1";

HelloWorld* root() {
    static engine::RefPtr<HelloWorld> layer = [] {
        FuzzEnvironment::setUp();
        engine::HostBridge::setDesktopHandler(InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod,
                                              [](int, const std::string& json) {
                                                  rapidjson::Document document;
                                                  document.Parse(json.data(), json.size());
                                                  if (document.HasParseError()) {
                                                      std::abort();
                                                  }
                                              });
        // 0 is no game: the layer stays empty, so each input costs only the handler.
        return engine::RefPtr<HelloWorld>(HelloWorld::create(0, kDeadServer));
    }();
    return layer.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HelloWorld* layer = root();
    // Both stay on the stack: the handler reads the response and keeps neither.
    engine::HttpRequest request;
    engine::HttpResponse response(&request);
    response.setSucceed(true);
    response.setResponseCode(200);
    response.setResponseData(std::vector<char>(data, data + size));
    layer->onHttpRequestCompleted(nullptr, &response);
    return 0;
}
