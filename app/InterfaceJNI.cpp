/*
 * Forwards each call-out to the host's static Java method through HostBridge.
 */
#include "app/InterfaceJNI.h"

#include "engine/host/HostBridge.h"

void InterfaceJNI::callOut(int id, const std::string& json) {
    engine::HostBridge::callStaticVoidMethod(kHostClass, kCallOutMethod, kCallOutSignature, id, json);
}
