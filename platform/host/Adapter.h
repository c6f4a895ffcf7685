#pragma once

#include <memory>

#include "platform/forms/Form.h"
#include "platform/host/IMatchLifetime.h"

namespace Corvane::QrixPlatformNET {

/// The base of windows that live in the host: a toolkit form the host can take as one of its
/// top-level (dockable) windows. The simulated host records each attached window with its owner
/// and the flag it was attached with (SimulatedHost::GetAttachedWindows).
class Adapter : public System::Windows::Forms::Form {
public:
    Adapter();
    /// A window that goes away is let go by the host.
    ~Adapter() override;

    /// The host takes the window as a top-level window that lives as long as `owner`. Without an
    /// owner the host accepts it as an ownerless top-level window. The flag is recorded; the
    /// simulated host gives it no further meaning. Attaching an attached window again replaces its
    /// owner and flag. A disposed window cannot be attached (System::InvalidOperationException).
    virtual void AttachAsTopLevelForm(std::shared_ptr<IMatchLifetime> owner, bool flag);
    /// The host lets go of the window; a window that is not attached is left as it is.
    virtual void DetachFromQuarrix();

    /// Whether the host holds the window now (attached and not detached or disposed since).
    bool IsAttachedToQuarrix() const;

    /// Also lets the host go of the window (without counting as a DetachFromQuarrix call).
    void Dispose() override;
    /// WM_CLOSE from the window system goes to the host, which ends the window's tool
    /// (SimulatedHost::CloseWindowByUser).
    void WndProc(System::Windows::Forms::Message& m) override;
};

}  // namespace Corvane::QrixPlatformNET
