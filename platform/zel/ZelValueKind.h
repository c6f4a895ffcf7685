#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/zel/ZelValue.h"

namespace Corvane::ZelObjects {

/// The kinds of value a property can be defined to hold; Point is the one non-primitive kind.
enum class ZelValueKind { String, Integer, Double, Boolean, Point };

/// "String", "Integer", "Double", "Boolean" or "Point".
std::string_view ZelValueKindName(ZelValueKind kind) noexcept;
/// The kind of that name (exact spelling), or none.
std::optional<ZelValueKind> ParseZelValueKind(std::string_view name) noexcept;
/// The kind a value holds; none for the null value.
std::optional<ZelValueKind> KindOf(const ZelValue& value) noexcept;

/// Equality as a change test: two NaN doubles are equal, so setting NaN twice is one change.
bool ZelValuesEqual(const ZelValue& a, const ZelValue& b) noexcept;

/// The text form of a value, the same in files and in the property pane: strings as they are,
/// integers in decimal, doubles in the shortest form that reads back to the same number
/// ("inf", "-inf" and "nan" for the non-finite ones), "True"/"False", points as "x,y,z".
/// The null value gives "".
std::string FormatZelValue(const ZelValue& value);
/// Reads a text of the form above for a value of that kind. Surrounding blanks are allowed
/// except for strings, which are taken as they are; Boolean also reads "true", "false", "1"
/// and "0" in any case. Throws System::ArgumentException saying why the text does not fit.
ZelValue ParseZelValue(ZelValueKind kind, std::string_view text);

}  // namespace Corvane::ZelObjects
