/*
 * Hands out the single session object, which is created on first use and never deleted, and
 * snapshots of the active model.
 */
#include "platform/host/Session.h"

#include "platform/host/native/ZvModel.h"

namespace Corvane::QrixPlatformNET {

Session& Session::GetInstance() {
    static Session* instance = new Session();
    return *instance;
}

std::shared_ptr<VornPlatformNET::VornModel> Session::GetActiveVornModel() const {
    ZVModelRefP model = zevModelRef_getActive();
    if (!model) return nullptr;
    // Each call builds a new object, so two results for one model differ as pointers.
    return std::make_shared<VornPlatformNET::VornModel>(model, zevModelRef_getName(model),
                                                        zevModelRef_getMasterUnitLabel(model));
}

}  // namespace Corvane::QrixPlatformNET
