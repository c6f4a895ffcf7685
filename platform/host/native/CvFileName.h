#pragma once

/// @file
/// File names as the native interface passes them, and the conversions between UTF-16 and UTF-8.

#include <string>
#include <string_view>

#include "platform/host/native/ZvTypes.h"

/// Conversions between the host's UTF-16 strings and UTF-8; malformed input becomes U+FFFD.
///@{
std::u16string zevUtf8ToUtf16(std::string_view utf8);
std::string zevUtf16ToUtf8(std::u16string_view utf16);
std::string zevUtf16ToUtf8(const ZVWChar* utf16);  ///< null gives ""
///@}

/// A file name as the native interface passes it: a UTF-16 string, empty when unset.
class CvFileName {
public:
    ///@{
    /// An unset name, or the UTF-16 name given.
    CvFileName();
    explicit CvFileName(std::u16string_view name);
    ///@}
    ~CvFileName();
    /// Copies hold their own copy of the name.
    ///@{
    CvFileName(const CvFileName&);
    CvFileName& operator=(const CvFileName&);
    ///@}

    /// Sets the name from a null-terminated UTF-16 string (null clears it) or from UTF-8 (malformed
    /// bytes become U+FFFD).
    ///@{
    void SetName(const ZVWChar* name);  ///< null clears
    void SetNameUtf8(std::string_view name);
    ///@}
    /// Never null: an unset name reads as "".
    const ZVWChar* GetName() const;
    /// The name as UTF-8; IsEmpty tells whether it is unset (or empty); Clear unsets it.
    ///@{
    std::string GetNameUtf8() const;
    bool IsEmpty() const;
    void Clear();
    ///@}

private:
    std::u16string m_name;
};
