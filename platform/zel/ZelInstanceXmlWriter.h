#pragma once

#include "platform/system/XmlWriter.h"
#include "platform/zel/IZelInstance.h"

namespace Corvane::ZelObjects {

/// Writes one instance as an element into an XML writer:
///
/// @verbatim
///   <ZelInstance Schema="Structural" Class="Beam">
///     <Value Access="Label" Kind="String">A-1</Value>
///     <Value Access="Width" Kind="Double">0.25</Value>
///     <Value Access="Count" Kind="Integer" IsNull="True" />
///     <Value Access="Origin" Kind="Point">1,2,3.5</Value>
///     <Value Access="Note" Kind="String" Encoding="base64">AUJlbGw=</Value>
///   </ZelInstance>
/// @endverbatim
///
/// "Schema" names the class's schema (left out when the class has none) and "Class" the class.
/// One "Value" element per value of the instance, in the instance's order: "Access" is the
/// access string, "Kind" the kind defined for it (String, Integer, Double, Boolean or Point;
/// left out only for a null value whose kind cannot be told), "IsNull" is "True" for a null
/// value, which has no text. Otherwise the text is the value's text form (FormatZelValue):
/// doubles in their shortest exact form, "True"/"False", points as "x,y,z". A string that XML
/// cannot carry (control characters, invalid UTF-8) is written in base64 of its bytes with
/// Encoding="base64". Read-only and primitive flags are not written: they belong to the class.
///
/// The writer is not flushed or closed; that is the caller's part.
class ZelInstanceXmlWriter : public virtual System::Object {
public:
    ZelInstanceXmlWriter() = default;

    /// Throws System::ArgumentException, before anything is written, when the instance has
    /// no class or a class, schema or access name that XML cannot carry.
    void Serialize(System::Xml::XmlWriter& writer, const IZelInstance& instance);
};

}  // namespace Corvane::ZelObjects
