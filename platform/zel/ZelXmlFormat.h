#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names and encodings shared by ZelInstanceXmlWriter and ZelInstanceXmlReader.
namespace Corvane::ZelObjects::ZelXmlFormat {

inline constexpr const char* kInstanceElement = "ZelInstance";
inline constexpr const char* kSchemaAttribute = "Schema";
inline constexpr const char* kClassAttribute = "Class";
inline constexpr const char* kValueElement = "Value";
inline constexpr const char* kAccessAttribute = "Access";
inline constexpr const char* kKindAttribute = "Kind";
inline constexpr const char* kIsNullAttribute = "IsNull";
inline constexpr const char* kEncodingAttribute = "Encoding";
inline constexpr const char* kBase64Encoding = "base64";

std::string EncodeBase64(std::string_view bytes);
/// None when the text is not base64 (blanks between the groups are allowed).
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace Corvane::ZelObjects::ZelXmlFormat
