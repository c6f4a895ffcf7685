/*
 * Keeps the host's shared record of attached windows in step with a form's life: attaching adds or
 * updates an entry, and detaching, disposing or destroying removes it.
 */
#include "platform/host/Adapter.h"

#include "platform/host/HostState.h"
#include "platform/system/Exception.h"

namespace Corvane::QrixPlatformNET {

namespace {
void Forget(const Adapter* window) { Detail::ForgetWindow(Detail::State(), window); }
}  // namespace

Adapter::Adapter() = default;

// The host's entry holds a plain pointer to this window, so it must not outlive it.
Adapter::~Adapter() { Forget(this); }

void Adapter::AttachAsTopLevelForm(std::shared_ptr<IMatchLifetime> owner, bool flag) {
    if (IsDisposed()) throw System::InvalidOperationException("Cannot attach a disposed window to the host");
    auto& state = Detail::State();
    // Counts repeated attachments too, but not the refused ones of disposed windows.
    ++state.attachCalls;
    for (auto& w : state.attached) {
        if (w.window == this) {
            w.owner = std::move(owner);
            w.flag = flag;
            return;
        }
    }
    // A new entry also notes the tool active now; attaching again leaves that tool unchanged.
    state.attached.push_back({this, std::move(owner), flag, state.activeTool});
}

void Adapter::DetachFromQuarrix() {
    ++Detail::State().detachCalls;
    Forget(this);
}

bool Adapter::IsAttachedToQuarrix() const { return SimulatedHost::IsAttached(this); }

void Adapter::WndProc(System::Windows::Forms::Message& m) {
    if (m.Msg != System::Windows::Forms::WindowMessages::WM_CLOSE) return Form::WndProc(m);
    SimulatedHost::CloseWindowByUser(*this);
    m.Result = 0;
}

void Adapter::Dispose() {
    Forget(this);
    Form::Dispose();
}

}  // namespace Corvane::QrixPlatformNET
