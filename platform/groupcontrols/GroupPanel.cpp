/*
 * Runs a collapsible panel whose display state drives its height, its content's visibility and its
 * glyph. A press and a click that both land on the title bar flip the state; the change hides or
 * shows the content panel, and an expansion is then reported to a parent container, which may fold
 * the other groups. Title bar geometry is kept in control coordinates, border included, while
 * mouse positions and invalidation use client coordinates, so the border width is added or
 * subtracted between them.
 */
#include "platform/groupcontrols/GroupPanel.h"

#include <algorithm>

#include "platform/forms/Painting.h"
#include "platform/forms/TextRenderer.h"
#include "platform/groupcontrols/GroupPanelContainer.h"

namespace Corvane::UI::Controls::WinForms {

namespace Forms = System::Windows::Forms;
using System::Drawing::Color;
using System::Drawing::Rectangle;

GroupPanel::GroupPanel() : m_contentPanel(std::make_shared<GroupContentPanel>()) {
    SetSize({200, 100});
    SetStyle(System::Windows::Forms::ControlStyles::Selectable, false);
    // Layout is held back while the content panel is added, then run once by the explicit call
    // below.
    SuspendLayout();
    GetControls().Add(m_contentPanel);
    ResumeLayout(false);
    PerformLayout();
}

void GroupPanel::SetDisplayState(GroupDisplayState state) {
    if (state == m_displayState) return;
    m_displayState = state;
    Invalidate();
    // Hiding the content lays this panel and its container out again.
    m_contentPanel->SetVisible(state == GroupDisplayState::Expanded);
    // Only an expansion is reported. The container answers by collapsing other groups, and those
    // calls pass through here without reporting again, so the exchange ends.
    if (state == GroupDisplayState::Expanded) {
        if (auto* container = dynamic_cast<GroupPanelContainer*>(GetParent())) container->OnGroupExpanded(*this);
    }
}

Rectangle GroupPanel::GetTitleBarRectangle() const {
    const auto client = GetClientSize();
    const int b = GetBorderWidth();
    return {b, b, client.Width, std::min(TitleBarHeight, client.Height)};
}

Rectangle GroupPanel::GetGlyphRectangle() const {
    const Rectangle bar = GetTitleBarRectangle();
    const int side = std::min(bar.Height, bar.Width);
    return {bar.Right() - side, bar.Y, side, side};
}

System::Drawing::Size GroupPanel::GetPreferredSize(System::Drawing::Size) const {
    const auto own = GetRequestedBounds();
    const int border = 2 * GetBorderWidth();
    if (!IsExpanded()) return {own.Width, TitleBarHeight + border};
    // An empty content panel gives no useful height, so the panel keeps its own, but never less
    // than the title bar needs.
    if (!m_contentPanel->HasChildren()) return {own.Width, std::max(own.Height, TitleBarHeight + border)};
    return {own.Width, TitleBarHeight + border + m_contentPanel->GetPreferredSize().Height};
}

void GroupPanel::LayoutChildren() {
    if (m_contentPanel->GetParent() != this) return;
    const auto client = GetClientSize();
    // A client height of 100 leaves 78 for the content; folded to 22 it leaves 0, and the maximum
    // keeps smaller panels from giving a negative height.
    m_contentPanel->SetBounds({0, TitleBarHeight, client.Width, std::max(0, client.Height - TitleBarHeight)});
}

bool GroupPanel::OnTitleBar(System::Drawing::Point clientPoint) const {
    const int b = GetBorderWidth();
    return GetTitleBarRectangle().Contains(clientPoint.X + b, clientPoint.Y + b);
}

void GroupPanel::SetTitleHot(bool hot) {
    // Mouse moves arrive constantly, so only a real change repaints, and then just the bar.
    if (hot == m_titleHot) return;
    m_titleHot = hot;
    const Rectangle bar = GetTitleBarRectangle();
    Invalidate({bar.X - GetBorderWidth(), bar.Y - GetBorderWidth(), bar.Width, bar.Height});
}

void GroupPanel::OnMouseMove(const Forms::MouseEventArgs& e) {
    SetTitleHot(OnTitleBar(e.GetLocation()));
    Control::OnMouseMove(e);
}

void GroupPanel::OnMouseLeave(const System::EventArgs& e) {
    SetTitleHot(false);
    Control::OnMouseLeave(e);
}

void GroupPanel::OnMouseDown(const Forms::MouseEventArgs& e) {
    m_pressedOnTitle = e.GetButton() == Forms::MouseButtons::Left && OnTitleBar(e.GetLocation());
    Control::OnMouseDown(e);
}

void GroupPanel::OnMouseClick(const Forms::MouseEventArgs& e) {
    // Decided before the base class raises the click, so handlers that move or resize the panel
    // can't change whether this click counts.
    const bool toggle = m_pressedOnTitle && e.GetButton() == Forms::MouseButtons::Left && OnTitleBar(e.GetLocation());
    m_pressedOnTitle = false;
    Control::OnMouseClick(e);
    // The state is read after the click handlers ran: if one of them already collapsed the panel,
    // this expands it again.
    if (toggle) SetDisplayState(IsExpanded() ? GroupDisplayState::Collapsed : GroupDisplayState::Expanded);
}

void GroupPanel::PaintSelf(cairo_t* cr) {
    Control::PaintSelf(cr);
    namespace Theme = Forms::Painting::Theme;
    const Rectangle bar = GetTitleBarRectangle();
    if (!Forms::Painting::IsInClip(cr, bar)) return;
    Forms::Painting::FillRect(cr, bar, m_titleHot && GetEnabled() ? Theme::TitleBarHighlight() : Theme::TitleBar());
    Forms::Painting::FillRect(cr, {bar.X, bar.Y, bar.Width, 1}, Theme::TitleBarHighlight());
    Forms::Painting::FillRect(cr, {bar.X, bar.Bottom() - 1, bar.Width, 1}, Theme::TitleBarLine());
    const Rectangle glyph = GetGlyphRectangle();
    const Color ink = GetEnabled() ? Theme::TitleText() : Color::GrayText();
    Forms::TextRenderer::DrawText(cr, GetText(), {bar.X + 6, bar.Y, glyph.X - bar.X - 6, bar.Height - 1}, ink);
    // Pointing up while open (a click would fold it), down while folded. An odd width puts its
    // point on the glyph's middle column; the bar's bottom line is left out of the height.
    const Rectangle square = Forms::Painting::Inflate(glyph, -3);
    // A square 16 wide and 16 high gives an arrow 17 wide and 15 high.
    Forms::Painting::Arrow(cr, {square.X, square.Y, square.Width | 1, square.Height - 1}, ink, IsExpanded());
}

}  // namespace Corvane::UI::Controls::WinForms
