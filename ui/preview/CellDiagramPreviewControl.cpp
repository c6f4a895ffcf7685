#include "ui/preview/CellDiagramPreviewControl.h"

#include "platform/host/ViewInformation.h"
#include "platform/system/Debug.h"
#include "ui/preview/FittedDisplay.h"
#include "ui/preview/OwnedDescriptor.h"

namespace Corvane::Olvenor::UI {

CellDiagramPreviewControl::CellDiagramPreviewControl() = default;

CellDiagramPreviewControl::~CellDiagramPreviewControl() { ReleaseElement(); }

void CellDiagramPreviewControl::Dispose() {
    ReleaseElement();
    ElementPreview::Dispose();
}

void CellDiagramPreviewControl::ReleaseElement() {
    if (!m_elementToDisplay) return;
    auto element = std::move(m_elementToDisplay);
    m_elementToDisplay = nullptr;
    element->Release();
}

void CellDiagramPreviewControl::SetElement(std::shared_ptr<VornPlatformNET::Element> element) {
    // Releasing the element we are given again would leave us holding a released element.
    if (element != m_elementToDisplay) ReleaseElement();
    m_elementToDisplay = std::move(element);
    DrawElement();
}

void CellDiagramPreviewControl::DrawElement() {
    if (!m_elementToDisplay) return;
    System::Diagnostics::Debug::WriteLine("Inside  DrawElement ()");
    VornPlatformNET::EditElementHandle* handle = m_elementToDisplay->GetElementHandle();
    if (!handle) return;
    OwnedDescriptor working;
    zevElmdscr_duplicate(working.Receive(), handle->GetElementDescrP());
    if (!working) return;
    displayFitted(*this, working.Get(), VornPlatformNET::ViewInformation::GetDefaultFlags(), nullptr);
}

void CellDiagramPreviewControl::OnPaint(System::Windows::Forms::PaintEventArgs& e) {
    ElementPreview::OnPaint(e);
    DrawElement();
}

void CellDiagramPreviewControl::OnParentChanged(const System::EventArgs& e) { ElementPreview::OnParentChanged(e); }

void CellDiagramPreviewControl::OnClientSizeChanged(const System::EventArgs& e) {
    ElementPreview::OnClientSizeChanged(e);
    if (Control* parent = GetParent()) parent->Update();
}

void CellDiagramPreviewControl::WndProc(System::Windows::Forms::Message& m) {
    ElementPreview::WndProc(m);
    using namespace System::Windows::Forms::WindowMessages;
    if (m.Msg == WM_PAINT || m.Msg == WM_IME_SETCONTEXT || m.Msg == WM_WINDOWPOSCHANGED) DrawElement();
}

void CellDiagramPreviewControl::OnResize(const System::EventArgs& e) {
    ElementPreview::OnResize(e);
    DrawElement();
}

}  // namespace Corvane::Olvenor::UI
