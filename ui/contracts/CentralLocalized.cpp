#include "ui/contracts/CentralLocalized.h"

namespace Corvane::Olvenor::Resources {

const std::string& CentralLocalized::PROPERTIES_TITLE() {
    static const std::string text = "Properties";
    return text;
}
const std::string& CentralLocalized::SAVE_INSTANCE() {
    static const std::string text = "Save instance";
    return text;
}
const std::string& CentralLocalized::LOAD_INSTANCE() {
    static const std::string text = "Load instance";
    return text;
}
const std::string& CentralLocalized::APPLY() {
    static const std::string text = "Apply";
    return text;
}
// Kept apart from the view's fixed "Element Preview", so the two titles can be told apart.
const std::string& CentralLocalized::ELEMENT_PREVIEW() {
    static const std::string text = "Preview";
    return text;
}

}  // namespace Corvane::Olvenor::Resources
