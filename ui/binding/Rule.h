#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/zel/ZelValue.h"

namespace Corvane::Olvenor::UI {

/// Writes a number of the stored unit as the control shows it, with the unit's label
/// ("250 cm"); what a rule's error text uses to name a bound.
using ShownNumberText = std::function<std::string(double stored)>;

/// A check of a value about to be stored in the instance: it passes, or it gives the error text
/// the user is shown. Any callable that returns an optional error text
/// (`std::optional<std::string>`, none when the value passes) makes a rule; it takes the value
///   - as a `double`, in the stored unit: numbers only (whole numbers too), other values pass;
///   - as a `const std::string&`: texts only, other values pass;
///   - as a `const ZelObjects::ZelValue&`: every value.
///
///     .rules = {Positive(), [](double metres) -> std::optional<std::string> {
///         if (metres > 40) return "A beam is at most 40 m long";
///         return std::nullopt;
///     }}
class Rule {
public:
    /// A rule from a callable taking a number, a text or any value (see the class).
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, Rule>)
    Rule(F check) : m_check(Wrap(std::move(check))) {}  // NOLINT: implicit, so a lambda is a rule

    /// The error text for `value` (in the stored unit), or none when it passes; `shown` writes a
    /// stored number as the control shows it.
    std::optional<std::string> Check(const ZelObjects::ZelValue& value, const ShownNumberText& shown) const {
        return m_check(value, shown);
    }

private:
    using CheckFunction =
        std::function<std::optional<std::string>(const ZelObjects::ZelValue&, const ShownNumberText&)>;
    struct WithShownText {
        CheckFunction check;
    };
    explicit Rule(WithShownText check) : m_check(std::move(check.check)) {}
    friend Rule Between(double lowest, double highest);

    template <class F>
    static CheckFunction Wrap(F check) {
        using ZelObjects::ZelValue;
        if constexpr (std::is_invocable_v<F&, const ZelValue&>) {
            return [check = std::move(check)](const ZelValue& value, const ShownNumberText&) mutable
                   -> std::optional<std::string> { return check(value); };
        } else if constexpr (std::is_invocable_v<F&, double>) {
            return [check = std::move(check)](const ZelValue& value, const ShownNumberText&) mutable
                   -> std::optional<std::string> {
                if (const auto* number = std::get_if<double>(&value)) return check(*number);
                if (const auto* whole = std::get_if<std::int32_t>(&value)) return check(static_cast<double>(*whole));
                return std::nullopt;
            };
        } else {
            static_assert(std::is_invocable_v<F&, const std::string&>,
                          "a rule takes a double, a const std::string& or a const ZelValue&");
            return [check = std::move(check)](const ZelValue& value, const ShownNumberText&) mutable
                   -> std::optional<std::string> {
                if (const auto* text = std::get_if<std::string>(&value)) return check(*text);
                return std::nullopt;
            };
        }
    }

    CheckFunction m_check;
};

/// Refuses a number that is not finite (infinite or not a number).
Rule Finite();
/// Refuses a number that is not above 0 (and one that is not a number).
Rule Positive();
/// Refuses a number outside [lowest, highest] (bounds in the stored unit; the error text gives
/// them in the shown unit).
Rule Between(double lowest, double highest);

}  // namespace Corvane::Olvenor::UI
