#pragma once

#include "platform/forms/Panel.h"

namespace Corvane::UI::Controls::WinForms {

/// The area of a group panel below its title bar. Its preferred height is what its visible
/// children need: the lowest bottom edge (plus margin) of the children that are not docked, or
/// the heights of the children docked to an edge or filling, plus the padding.
class GroupContentPanel : public System::Windows::Forms::Panel {
public:
    GroupContentPanel();
    System::Drawing::Size GetPreferredSize(System::Drawing::Size proposed = {}) const override;

protected:
    bool LayoutAffectsParent() const override { return true; }
};

}  // namespace Corvane::UI::Controls::WinForms
