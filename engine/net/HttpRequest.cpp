/*
 * Makes requests owned by the autorelease pool; callers retain them to keep them.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

} // namespace engine
