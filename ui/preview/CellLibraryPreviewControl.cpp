#include "ui/preview/CellLibraryPreviewControl.h"

#include "platform/host/ViewInformation.h"
#include "platform/host/native/ZvGeometry.h"
#include "platform/system/Debug.h"
#include "ui/preview/FittedDisplay.h"
#include "ui/preview/MatrixFromView.h"

namespace Corvane::Olvenor::UI {

using System::Diagnostics::Debug;
using System::Windows::Forms::ControlStyles;
using VornPlatformNET::ViewFlags;
using VornPlatformNET::ViewInformation;

CellLibraryPreviewControl::CellLibraryPreviewControl() = default;

CellLibraryPreviewControl::~CellLibraryPreviewControl() {
    ReleaseElement();
    FreeCachedCopy();
}

void CellLibraryPreviewControl::Dispose() {
    ReleaseElement();
    FreeCachedCopy();
    ElementPreview::Dispose();
}

void CellLibraryPreviewControl::ReleaseElement() {
    if (!m_elementToDisplay) return;
    auto element = std::move(m_elementToDisplay);
    m_elementToDisplay = nullptr;
    element->Release();
}

void CellLibraryPreviewControl::FreeCachedCopy() {
    if (m_rotatedDscrP) zevElmdscr_freeAll(&m_rotatedDscrP);
    m_rotatedDscrP = nullptr;
}

void CellLibraryPreviewControl::SetElement(std::shared_ptr<VornPlatformNET::Element> element) {
    // Releasing the element we are given again would leave us holding a released element.
    if (element != m_elementToDisplay) ReleaseElement();
    m_elementToDisplay = std::move(element);
    m_lastOrientation = ViewRotationEnum::UNDEFINED;
    // The copy belongs to the element just let go of. Dropping it here (rather than relying on
    // the orientation marker above) is what makes the next draw rebuild also when the
    // orientation to draw in is UNDEFINED itself.
    FreeCachedCopy();
    DrawElement();
}

void CellLibraryPreviewControl::SetViewRotation(ViewRotationEnum value) {
    m_orientation = value;
    DrawElement();
}

void CellLibraryPreviewControl::SetRenderMode(ViewRenderModeEnum value) {
    m_renderMode = value;
    DrawElement();
}

void CellLibraryPreviewControl::SetDisableDraws(bool value) {
    m_disableDraws = value;
    DrawElement();
}

void CellLibraryPreviewControl::DisableDoubleBuffering() {
    SetStyle(ControlStyles::DoubleBuffer, false);
    SetStyle(ControlStyles::OptimizedDoubleBuffer, false);
    SetStyle(ControlStyles::AllPaintingInWmPaint, true);
    SetStyle(ControlStyles::UserPaint, true);
}

ViewFlags CellLibraryPreviewControl::FlagsForRenderMode(ViewRenderModeEnum mode) {
    ViewFlags flags = ViewInformation::GetDefaultFlags();
    switch (mode) {
        case ViewRenderModeEnum::HIDDENLINE:
            flags.SetRenderMode(3);
            break;
        case ViewRenderModeEnum::ILLUSTRATION:
            flags.SetRenderMode(6);
            flags.SetOverrideBackground(true);
            flags.SetRenderDisplayEdges(true);
            break;
        case ViewRenderModeEnum::SMOOTH:
            flags.SetRenderMode(6);
            break;
        default:  // WIREFRAME and unknown modes: the host's defaults
            break;
    }
    return flags;
}

void CellLibraryPreviewControl::DrawElement() {
    if (!m_elementToDisplay || m_disableDraws) return;
    Debug::WriteLine("Inside  DrawElement ()");

    if (!m_rotatedDscrP || m_lastOrientation != m_orientation) {
        FreeCachedCopy();
        Transform transform;
        zevTMatrix_getIdentity(&transform);
        RotMatrix rotation;
        matrixFromView(&rotation, m_orientation);
        zevTMatrix_fromRMatrix(&transform, &rotation);

        VornPlatformNET::EditElementHandle* handle = m_elementToDisplay->GetElementHandle();
        if (!handle) return;
        ZVElementDescr* copy = nullptr;
        zevElmdscr_duplicate(&copy, handle->GetElementDescrP());
        m_rotatedDscrP = copy;  // held before anything else can fail, so it is never lost
        if (copy) zevElmdscr_transform(copy, &transform);
        m_lastOrientation = m_orientation;
        if (!m_rotatedDscrP) return;
    }

    displayFitted(*this, m_rotatedDscrP, FlagsForRenderMode(m_renderMode), nullptr);
}

void CellLibraryPreviewControl::OnPaint(System::Windows::Forms::PaintEventArgs& e) {
    ElementPreview::OnPaint(e);
    DrawElement();
    Debug::WriteLine("> OnPaint --");
}

void CellLibraryPreviewControl::OnParentChanged(const System::EventArgs& e) {
    ElementPreview::OnParentChanged(e);
    Debug::WriteLine("> OnParentChanged --");
}

void CellLibraryPreviewControl::OnClientSizeChanged(const System::EventArgs& e) {
    ElementPreview::OnClientSizeChanged(e);
    if (Control* parent = GetParent()) parent->Update();
    Debug::WriteLine("> OnClientSizeChanged --");
}

void CellLibraryPreviewControl::WndProc(System::Windows::Forms::Message& m) {
    ElementPreview::WndProc(m);
    using namespace System::Windows::Forms::WindowMessages;
    if (m.Msg == WM_PAINT || m.Msg == WM_WINDOWPOSCHANGED || m.Msg == WM_IME_SETCONTEXT) DrawElement();
}

void CellLibraryPreviewControl::OnResize(const System::EventArgs& e) {
    ElementPreview::OnResize(e);
    DrawElement();
    Debug::WriteLine("> OnResize -- ");
}

}  // namespace Corvane::Olvenor::UI
