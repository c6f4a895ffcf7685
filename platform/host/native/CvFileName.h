#pragma once

/// @file
/// File names as the native interface passes them, and the conversions between UTF-16 and UTF-8.

#include <string>
#include <string_view>

#include "platform/host/native/ZvTypes.h"

/// Conversions between the host's UTF-16 strings and UTF-8; malformed input becomes U+FFFD.
std::u16string zevUtf8ToUtf16(std::string_view utf8);
std::string zevUtf16ToUtf8(std::u16string_view utf16);
std::string zevUtf16ToUtf8(const ZVWChar* utf16);  ///< null gives ""

/// A file name as the native interface passes it: a UTF-16 string, empty when unset.
class CvFileName {
public:
    ///@{
    CvFileName();
    explicit CvFileName(std::u16string_view name);
    ///@}
    ~CvFileName();
    CvFileName(const CvFileName&);
    CvFileName& operator=(const CvFileName&);

    void SetName(const ZVWChar* name);  ///< null clears
    void SetNameUtf8(std::string_view name);
    /// Never null: an unset name reads as "".
    const ZVWChar* GetName() const;
    std::string GetNameUtf8() const;
    bool IsEmpty() const;
    void Clear();

private:
    std::u16string m_name;
};
