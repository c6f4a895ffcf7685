#pragma once

#include <memory>
#include <string>

#include "platform/forms/Control.h"
#include "platform/groupcontrols/GroupContentPanel.h"
#include "platform/groupcontrols/GroupDisplayState.h"

namespace Corvane::UI::Controls::WinForms {

/// A titled, collapsible panel: a title bar of TitleBarHeight pixels with the title and a
/// collapse glyph, and below it the content panel (its only child), hidden while collapsed.
/// Its preferred height is the title bar plus, when expanded, the content's preferred height,
/// or its own height when the content panel is empty. A click on the title bar (or its glyph)
/// collapses or expands it, and its container lays out again; the bar lights up under the
/// pointer.
class GroupPanel : public System::Windows::Forms::Control {
public:
    /// The title bar's height in pixels.
    static constexpr int TitleBarHeight = 22;

    GroupPanel();

    ///@{
    /// The title is the control's text.
    std::string GetTitle() const { return GetText(); }
    void SetTitle(std::string title) { SetText(std::move(title)); }
    ///@}
    ///@{
    /// Whether the panel is expanded (the default) or collapsed; a change shows or hides the
    /// content panel and lays out the container again, and expanding may collapse the container's
    /// other panels (see GroupPanelContainer).
    GroupDisplayState GetDisplayState() const { return m_displayState; }
    virtual void SetDisplayState(GroupDisplayState state);
    ///@}
    /// Shorthands for SetDisplayState and GetDisplayState() == Expanded.
    ///@{
    void Collapse() { SetDisplayState(GroupDisplayState::Collapsed); }
    void Expand() { SetDisplayState(GroupDisplayState::Expanded); }
    bool IsExpanded() const { return m_displayState == GroupDisplayState::Expanded; }
    ///@}

    /// Where the panel's controls go; made with the panel and never replaced.
    const std::shared_ptr<GroupContentPanel>& GetContentPanel() const { return m_contentPanel; }

    /// The title bar, across the panel's top, in its coordinates.
    System::Drawing::Rectangle GetTitleBarRectangle() const;
    /// The collapse glyph's square at the right end of the title bar.
    System::Drawing::Rectangle GetGlyphRectangle() const;

    System::Drawing::Size GetPreferredSize(System::Drawing::Size proposed = {}) const override;
    void PaintSelf(cairo_t* cr) override;

protected:
    void LayoutChildren() override;
    bool LayoutAffectsParent() const override { return true; }
    void OnMouseMove(const System::Windows::Forms::MouseEventArgs& e) override;
    void OnMouseLeave(const System::EventArgs& e) override;
    void OnMouseDown(const System::Windows::Forms::MouseEventArgs& e) override;
    void OnMouseClick(const System::Windows::Forms::MouseEventArgs& e) override;

private:
    bool OnTitleBar(System::Drawing::Point clientPoint) const;
    void SetTitleHot(bool hot);

    bool m_titleHot = false;
    bool m_pressedOnTitle = false;
    GroupDisplayState m_displayState = GroupDisplayState::Expanded;
    std::shared_ptr<GroupContentPanel> m_contentPanel;
};

}  // namespace Corvane::UI::Controls::WinForms
