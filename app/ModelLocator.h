#pragma once

#include <string>

#include "engine/base/Ref.h"

/// Identifiers of the call-outs to the host application. The type is fixed to int because calOut
/// passes on any identifier, not only the named ones.
enum CALL_ID : int {
    CALL_INIT_ADS = 0, ///< hands the host the advertising configuration
    CALL_SHOW_ADS = 1, ///< asks the host to show an advertisement
};

/// Builds the JSON call-out messages for the host and sends them through InterfaceJNI.
/// Every message is an object with the single member "params", an array. Main thread only.
class ModelLocator : public engine::Ref {
public:
    /// The single instance, created at the first call and never destroyed.
    static ModelLocator* getInstance();

    /// Call-out 0: {"params":[adsKey, type, placement]} from RemoteVO.
    void initAds();
    /// Call-out 1: {"params":[type]} from RemoteVO.
    void showAds();
    /// Call-out id with an empty "params" array.
    void calOut(CALL_ID id);
    /// Logs the message, then passes it to the host unchanged.
    void callOut(int id, const std::string& json);

protected:
    ModelLocator() = default;
    ~ModelLocator() override = default;
};
