#pragma once

#include <string>

namespace Corvane::Olvenor::Resources {

// The framework's localized strings (English).
class CentralLocalized {
public:
    static const std::string& PROPERTIES_TITLE();
    static const std::string& SAVE_INSTANCE();
    static const std::string& LOAD_INSTANCE();
    static const std::string& APPLY();
    static const std::string& ELEMENT_PREVIEW();
};

}  // namespace Corvane::Olvenor::Resources
