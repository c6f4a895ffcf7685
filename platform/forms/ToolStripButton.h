#pragma once

#include "platform/forms/ToolStripItem.h"

namespace System::Windows::Forms {

/// A push button on a tool strip: shows its image and/or text and raises Click.
class ToolStripButton : public ToolStripItem {
public:
    ///@{
    /// A button with no text, or with the text given.
    ToolStripButton() = default;
    explicit ToolStripButton(std::string text) { SetText(std::move(text)); }
    ///@}
};

}  // namespace System::Windows::Forms
