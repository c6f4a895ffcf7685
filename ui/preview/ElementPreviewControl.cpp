#include "ui/preview/ElementPreviewControl.h"

#include "platform/host/ViewInformation.h"
#include "platform/host/native/ZvGeometry.h"
#include "platform/system/Debug.h"
#include "ui/preview/FittedDisplay.h"
#include "ui/preview/MatrixFromView.h"
#include "ui/preview/OwnedDescriptor.h"

namespace Corvane::Olvenor::UI {

using System::Diagnostics::Debug;

ElementPreviewControl::ElementPreviewControl() = default;

ElementPreviewControl::~ElementPreviewControl() { FreeCopy(); }

void ElementPreviewControl::Dispose() {
    FreeCopy();
    ElementPreview::Dispose();
}

void ElementPreviewControl::FreeCopy() {
    if (m_pEd) zevElmdscr_freeAll(&m_pEd);
    m_pEd = nullptr;
}

void ElementPreviewControl::SetElmDscr(const ZVElementDescr* pEd, std::int32_t view) {
    FreeCopy();
    ZVElementDescr* copy = nullptr;
    zevElmdscr_duplicate(&copy, pEd);
    m_pEd = copy;
    m_view = view;
    ScaleAndDrawDiagram();
}

void ElementPreviewControl::ForcePaint() {}

void ElementPreviewControl::ScaleAndDrawDiagram() {
    if (!m_pEd) return;
    Debug::WriteLine("Inside ScaleAndDraw ()");

    Transform transform;
    zevTMatrix_getIdentity(&transform);
    RotMatrix rotation;
    matrixFromView(&rotation, m_view);
    zevTMatrix_fromRMatrix(&transform, &rotation);

    OwnedDescriptor working;
    zevElmdscr_duplicate(working.Receive(), m_pEd);
    if (!working) return;
    zevElmdscr_transform(working.Get(), &transform);

    zevRMatrix_getIdentity(&rotation);
    displayFitted(*this, working.Get(), VornPlatformNET::ViewInformation::GetDefaultFlags(), &rotation);
}

void ElementPreviewControl::OnPaint(System::Windows::Forms::PaintEventArgs& e) {
    ElementPreview::OnPaint(e);
    Debug::WriteLine("> OnPaint -- ");
}

void ElementPreviewControl::OnParentChanged(const System::EventArgs& e) {
    ElementPreview::OnParentChanged(e);
    Debug::WriteLine("> OnParentChanged -- ");
}

void ElementPreviewControl::OnClientSizeChanged(const System::EventArgs& e) {
    ElementPreview::OnClientSizeChanged(e);
    Debug::WriteLine("> OnCLientSizeChanged -- ");
}

void ElementPreviewControl::OnResize(const System::EventArgs& e) {
    ElementPreview::OnResize(e);
    ScaleAndDrawDiagram();
    Debug::WriteLine("> OnResize -- ");
}

void ElementPreviewControl::OnParentVisibleChanged(const System::EventArgs& e) {
    ElementPreview::OnParentVisibleChanged(e);
    Debug::WriteLine("> OnParentVisible -- ");
}

void ElementPreviewControl::WndProc(System::Windows::Forms::Message& m) {
    ElementPreview::WndProc(m);
    Debug::WriteLine("> WndProc -- " + m.ToString());
    if (m.Msg == System::Windows::Forms::WindowMessages::WM_PAINT) ScaleAndDrawDiagram();
}

}  // namespace Corvane::Olvenor::UI
