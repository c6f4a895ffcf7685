#pragma once

#include <string>

namespace Corvane::Olvenor::Resources {

/// The framework's localized strings (English).
class CentralLocalized {
public:
    /// "Properties": the title of the instance property view.
    static const std::string& PROPERTIES_TITLE();
    /// "Save instance": the text (shown as tool tip) of the toolbar's save button.
    static const std::string& SAVE_INSTANCE();
    /// "Load instance": the text (shown as tool tip) of the toolbar's load button.
    static const std::string& LOAD_INSTANCE();
    /// "Apply": the text (shown as tool tip) of the toolbar's apply button.
    static const std::string& APPLY();
    /// "Preview": the title of an element preview view showing an element.
    static const std::string& ELEMENT_PREVIEW();
};

}  // namespace Corvane::Olvenor::Resources
