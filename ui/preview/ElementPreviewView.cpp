#include "ui/preview/ElementPreviewView.h"

#include <exception>
#include <utility>

#include "platform/forms/Application.h"
#include "platform/host/native/CvFileName.h"
#include "platform/host/native/ZvModel.h"
#include "ui/contracts/CentralLocalized.h"
#include "ui/preview/OwnedDescriptor.h"

namespace Corvane::Olvenor::UI {

using Resources::CentralLocalized;
using System::Windows::Forms::Application;
using System::Windows::Forms::DockStyle;

namespace {

struct NamedView {
    std::int32_t number;
    const char* name;
};
constexpr NamedView kNamedViews[] = {{0, "TOP"},   {1, "ISOMETRIC"}, {2, "FRONT"},
                                     {3, "RIGHT"}, {6, "BACK"},      {7, "LEFT"}};

// A name with a colon as its second or third character (a drive) or with a leading backslash is
// a path; anything else is a name to search for. Positions are UTF-16 characters, as the host
// counts them.
bool IsPath(const std::u16string& name) {
    return (name.size() > 1 && name[1] == u':') || (name.size() > 2 && name[2] == u':') ||
           (!name.empty() && name[0] == u'\\');
}

}  // namespace

template <typename Steps>
void ElementPreviewView::Guarded(Steps&& steps) {
    try {
        std::forward<Steps>(steps)();
    } catch (...) {
        Application::OnThreadException(std::current_exception());
        SetTitle(ErrorTitle);
    }
}

void ElementPreviewView::CreatePreviewControl(int width, int height) {
    m_elementPreview = std::make_shared<ElementPreviewControl>();
    m_elementPreview->SetTop(0);
    m_elementPreview->SetBackColor(System::Drawing::Color::White());
    m_elementPreview->SetSize({width, height});
    m_elementPreview->SetDock(DockStyle::Top);
}

ElementPreviewView::ElementPreviewView(const std::string& cellFile, const std::string& cellName)
    : AbstractGroupPanelView(nullptr, FixedTitle) {
    CreatePreviewControl(200, 300);
    Guarded([&] {
        SetupPreview(cellFile, cellName);
        SetInnerControl(m_elementPreview);
        SetTitle(CentralLocalized::ELEMENT_PREVIEW());
    });
}

ElementPreviewView::ElementPreviewView(VornPlatformNET::EditElementHandle* editElemHandle)
    : AbstractGroupPanelView(nullptr, CentralLocalized::ELEMENT_PREVIEW()) {
    CreatePreviewControl(320, 300);
    SetupPreview(editElemHandle);
}

ElementPreviewView::ElementPreviewView() : AbstractGroupPanelView(nullptr, CentralLocalized::ELEMENT_PREVIEW()) {
    CreatePreviewControl(320, 300);
    Guarded([&] {
        SetInnerControl(m_elementPreview);
        SetTitle(FixedTitle);
    });
}

void ElementPreviewView::SetupPreview(VornPlatformNET::EditElementHandle* editElemHandle) {
    Guarded([&] {
        m_elementPreview->SetSize({320, 300});
        if (editElemHandle) m_elementPreview->SetElmDscr(editElemHandle->GetElementDescrP(), m_view);
        SetInnerControl(m_elementPreview);
        SetTitle(CentralLocalized::ELEMENT_PREVIEW());
    });
}

void ElementPreviewView::SetupPreview(const std::string& cellFile, const std::string& cellName) {
    if (cellName.empty()) return;
    // The host takes null-terminated strings: a name with a NUL inside would be cut short and
    // could find another cell or library than the one asked for.
    if (cellName.find('\0') != std::string::npos || cellFile.find('\0') != std::string::npos) return;
    const std::u16string wideName = zevUtf8ToUtf16(cellName);

    ZVFileP library = nullptr;
    if (cellFile.empty()) {
        library = zevModelRef_getVornFile(zevModelRef_getActive());
    } else {
        const std::u16string wideFile = zevUtf8ToUtf16(cellFile);
        CvFileName fileName;  // released when this block is left, on every path
        if (IsPath(wideFile)) {
            fileName.SetName(wideFile.c_str());
        } else if (zevFile_find(&fileName, wideFile.c_str(), u"ZV_CELL", nullptr, 0) != ZV_SUCCESS) {
            return;
        }
        if (zevCell_attachLibraryEx(&fileName, &fileName, nullptr, 1, 1) != ZV_SUCCESS) return;
        if (zevCell_getLibraryObject(&library, fileName.GetName(), false) != ZV_SUCCESS) return;
    }

    // The host hands the cell's chain to us; the control takes its own copy and we free this one.
    OwnedDescriptor cell;
    if (zevCell_getElmDscr(cell.Receive(), nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                           wideName.c_str(), library) != ZV_SUCCESS)
        return;
    m_elementPreview->SetElmDscr(cell.Get(), m_view);
}

void ElementPreviewView::UpdatePreview(VornPlatformNET::EditElementHandle* editElemHandle) {
    SetupPreview(editElemHandle);
    m_elementPreview->ForcePaint();
}

void ElementPreviewView::UpdatePreview(const std::string& cellFile, const std::string& cellName) {
    SetupPreview(cellFile, cellName);
    m_elementPreview->ForcePaint();
}

std::int32_t ElementPreviewView::GetView() const { return m_view; }
void ElementPreviewView::SetView(std::int32_t value) { m_view = value; }

std::string ElementPreviewView::GetViewByName() const {
    for (const auto& view : kNamedViews)
        if (view.number == m_view) return view.name;
    return "";
}

void ElementPreviewView::SetViewByName(const std::string& value) {
    for (const auto& view : kNamedViews) {
        if (value == view.name) {
            m_view = view.number;
            return;
        }
    }
}

}  // namespace Corvane::Olvenor::UI
