/*
 * Defines the default constructor, which adds nothing to Panel's.
 */
#include "platform/forms/SplitterPanel.h"

namespace System::Windows::Forms {

SplitterPanel::SplitterPanel() = default;

}  // namespace System::Windows::Forms
