#include "ui/binding/Rule.h"

#include <cmath>

namespace Corvane::Olvenor::UI {

Rule Finite() {
    return [](double value) -> std::optional<std::string> {
        if (std::isfinite(value)) return std::nullopt;
        return "The value must be a finite number.";
    };
}

Rule Positive() {
    return [](double value) -> std::optional<std::string> {
        if (value > 0) return std::nullopt;
        return "The value must be greater than 0.";
    };
}

Rule Between(double lowest, double highest) {
    return Rule(Rule::WithShownText{[lowest, highest](const ZelObjects::ZelValue& value,
                                                      const ShownNumberText& shown) -> std::optional<std::string> {
        double number = 0;
        if (const auto* d = std::get_if<double>(&value)) number = *d;
        else if (const auto* i = std::get_if<std::int32_t>(&value)) number = *i;
        else return std::nullopt;
        if (number >= lowest && number <= highest) return std::nullopt;
        return "The value must be between " + shown(lowest) + " and " + shown(highest) + ".";
    }});
}

}  // namespace Corvane::Olvenor::UI
