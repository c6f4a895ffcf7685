#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names and encodings shared by ZelInstanceXmlWriter and ZelInstanceXmlReader.
namespace Corvane::ZelObjects::ZelXmlFormat {

inline constexpr const char* InstanceElement = "ZelInstance";
inline constexpr const char* SchemaAttribute = "Schema";
inline constexpr const char* ClassAttribute = "Class";
inline constexpr const char* ValueElement = "Value";
inline constexpr const char* AccessAttribute = "Access";
inline constexpr const char* KindAttribute = "Kind";
inline constexpr const char* IsNullAttribute = "IsNull";
inline constexpr const char* EncodingAttribute = "Encoding";
inline constexpr const char* Base64Encoding = "base64";

std::string EncodeBase64(std::string_view bytes);
/// None when the text is not base64 (blanks between the groups are allowed).
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace Corvane::ZelObjects::ZelXmlFormat
