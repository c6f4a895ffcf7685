#include "examples/beam/BeamPanel.h"

#include <algorithm>
#include <cctype>

#include "platform/forms/BalloonTip.h"
#include "platform/forms/Form.h"
#include "platform/host/MessageCenter.h"
#include "platform/system/Exception.h"
#include "platform/zel/ZelPropertyPane.h"

namespace BeamSample {

using namespace Corvane::Olvenor;
namespace Zel = Corvane::ZelObjects;

BeamPanel::BeamPanel(std::shared_ptr<Interfaces::IVornZelInstance> beam,
                     std::shared_ptr<Corvane::QrixPlatformNET::AddIn> addIn,
                     std::shared_ptr<Interfaces::IPropertyContainerSerialization> serialization)
    : AbstractPropertyContainer(std::move(beam), std::move(addIn), "Beam", nullptr,
                                std::move(serialization)) {
    // Tall enough for all four blocks without scrolling.
    SetSize({380, 660});
}

void BeamPanel::CreatePropertyViews(UI::PropertyViewList& propertyViews) {
    // The priority orders the blocks; the toolbar's strip goes to the band whatever its place.
    m_settingsView = std::make_shared<BeamSettingsView>(GetZelInstance());
    m_settingsView->SetPriority(0);

    m_propertyView = std::make_shared<UI::ZelPropertyView>(GetZelInstance());
    m_propertyView->SetPriority(1);
    // The pane starts 600 pixels tall, room for thirty rows; a beam has six.
    if (auto pane = GetPropertyPane())
        pane->SetHeight(static_cast<int>(pane->GetRows().size()) * Zel::ZelPropertyPane::RowHeight + 4);

    m_toolbarView = std::make_shared<UI::BaseToolbarView>("Beam tools");
    m_toolbarView->SetPriority(2);
    m_toolbarView->saveInstanceBtn->SetToolTipText("Save the beam's values for the next start");
    m_toolbarView->loadInstanceBtn->SetToolTipText("Load the saved beam values");
    m_toolbarView->applyBtn->SetToolTipText("Apply the settings to the beam");
    m_toolbarView->applyBtn->AddClick(
        System::Delegate<const System::EventArgs&>(this, &BeamPanel::OnApplyClicked));

    // A new preview view draws the top view; the beam reads better turned, so it is drawn again.
    m_previewView = std::make_shared<UI::ElementPreviewView>(kPreviewLibrary, kPreviewCell);
    m_previewView->SetPriority(3);
    m_previewView->SetViewByName("ISOMETRIC");
    m_previewView->UpdatePreview(kPreviewLibrary, kPreviewCell);
    TitlePreview();
    if (auto preview = m_previewView->GetInnerControl())
        preview->AddMouseWheel(
            System::Delegate<const System::Windows::Forms::MouseEventArgs&>(this, &BeamPanel::OnPreviewWheel));

    propertyViews.push_back(m_settingsView);
    propertyViews.push_back(m_propertyView);
    propertyViews.push_back(m_toolbarView);
    propertyViews.push_back(m_previewView);
}

std::shared_ptr<Zel::ZelPropertyPane> BeamPanel::GetPropertyPane() const {
    return m_propertyView ? std::dynamic_pointer_cast<Zel::ZelPropertyPane>(m_propertyView->GetInnerControl())
                          : nullptr;
}

System::Drawing::Rectangle BeamPanel::BoundsInWindow(const System::Windows::Forms::Control& control) {
    System::Drawing::Rectangle bounds{0, 0, control.GetWidth(), control.GetHeight()};
    // Each control sits inside its parent's border, at its location.
    for (const auto* at = &control; at->GetParent(); at = at->GetParent()) {
        bounds.X += at->GetLeft() + at->GetParent()->GetBorderWidth();
        bounds.Y += at->GetTop() + at->GetParent()->GetBorderWidth();
    }
    return bounds;
}

void BeamPanel::OnZelPropertyValueChanged(System::Object* sender,
                                          const Zel::ZelPropertyValueChangedEventArgs& args) {
    AbstractPropertyContainer::OnZelPropertyValueChanged(sender, args);
    // The pane does not follow value changes by itself.
    if (m_propertyView) m_propertyView->RefreshProperties();
}

void BeamPanel::ShowTool() {
    AbstractPropertyContainer::ShowTool();
    // Narrower than the settings' labels and boxes need, the blocks scroll sideways instead of
    // squeezing the boxes.
    if (m_grpPanelContainer) m_grpPanelContainer->SetAutoScrollMinSize({300, 0});
    // Restoring the controls on load wrote them into the instance, which is no edit of the user's.
    if (m_toolbarView && m_toolbarView->applyBtn) m_toolbarView->applyBtn->SetEnabled(false);
}

void BeamPanel::ShowSaveNote(const std::string& text) {
    if (!m_toolbarView || !m_toolbarView->saveInstanceBtn) return;
    auto* strip = m_toolbarView->saveInstanceBtn->GetOwner();
    auto* window = strip ? strip->FindForm() : nullptr;
    if (!window || !window->IsShown() || !window->GetVisible()) return;
    auto note = std::make_shared<System::Windows::Forms::BalloonTip>();
    note->SetForeColor(System::Drawing::Color::ControlText());
    note->SetText(text);
    // A long path loses its start, where it says least, so that the note fits the window.
    const auto at0 = text.find('/');
    for (std::size_t cut = at0 == std::string::npos ? text.size() : at0 + 1;
         note->GetWidth() > window->GetWidth() && cut < text.size(); ++cut) {
        while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
        note->SetText(text.substr(0, at0) + "\u2026" + text.substr(cut));
    }
    const auto button = m_toolbarView->saveInstanceBtn->GetBounds();
    auto at = strip->PointToWindow({button.X - strip->GetBorderWidth(), button.Bottom() + 2 - strip->GetBorderWidth()});
    at.X = std::max(0, std::min(at.X, window->GetWidth() - note->GetWidth()));
    window->ShowPopup(note, *strip, at, System::Windows::Forms::PopupKind::ToolTip);
}

void BeamPanel::OnClosing(System::Object* sender, System::Windows::Forms::FormClosingEventArgs& e) {
    try {
        AbstractPropertyContainer::OnClosing(sender, e);
    } catch (const System::Exception& failure) {
        // Keeping the panel open would keep the tool from ending, and its values from being saved.
        Corvane::QrixPlatformNET::MessageCenter::GetInstance().SetStatusPrompt(
            kStoreFailurePrompt + failure.Message());
    }
}

void BeamPanel::RefreshPropertyViews() {
    // The base shows the reloaded values in the bound controls; the pane is refreshed by hand.
    AbstractPropertyContainer::RefreshPropertyViews();
    if (m_propertyView) m_propertyView->RefreshProperties();
    if (m_toolbarView && m_toolbarView->applyBtn) m_toolbarView->applyBtn->SetEnabled(false);
}

const std::vector<std::string>& BeamPanel::PreviewViews() {
    static const std::vector<std::string> views = {"TOP", "ISOMETRIC", "FRONT", "RIGHT", "BACK", "LEFT"};
    return views;
}

void BeamPanel::OnPreviewWheel(System::Object*, const System::Windows::Forms::MouseEventArgs& e) {
    if (!m_previewView || e.GetDelta() == 0) return;
    const auto& views = PreviewViews();
    const auto count = static_cast<int>(views.size());
    const auto at = std::find(views.begin(), views.end(), m_previewView->GetViewByName());
    const int current = at == views.end() ? 0 : static_cast<int>(at - views.begin());
    const int next = ((current + (e.GetDelta() > 0 ? 1 : -1)) % count + count) % count;
    m_previewView->SetViewByName(views[static_cast<std::size_t>(next)]);
    // The view reaches the preview when the cell is shown again, drawn in the new view.
    m_previewView->UpdatePreview(kPreviewLibrary, kPreviewCell);
    TitlePreview();
}

void BeamPanel::TitlePreview() {
    // The block's title says which view the picture shows: "Preview: Isometric".
    std::string view = m_previewView->GetViewByName();
    for (std::size_t i = 1; i < view.size(); ++i)
        view[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(view[i])));
    m_previewView->SetTitle(view.empty() ? "Preview" : "Preview: " + view);
}

void BeamPanel::OnApplyClicked(System::Object*, const System::EventArgs&) {
    // The tool's own click handler, subscribed after this one, applies the beam.
    if (m_toolbarView && m_toolbarView->applyBtn) m_toolbarView->applyBtn->SetEnabled(false);
}

}  // namespace BeamSample
