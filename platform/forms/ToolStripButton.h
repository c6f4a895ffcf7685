#pragma once

#include "platform/forms/ToolStripItem.h"

namespace System::Windows::Forms {

class ToolStripButton : public ToolStripItem {
public:
    ///@{
    ToolStripButton() = default;
    explicit ToolStripButton(std::string text) { SetText(std::move(text)); }
    ///@}
};

}  // namespace System::Windows::Forms
