#pragma once

#include "platform/system/Exception.h"

namespace Corvane::ZelObjects {

/// An instance document that cannot be read: not XML, not an instance, or a value that does
/// not fit its class. Message() says what and where.
class ZelXmlException : public System::Exception {
public:
    using System::Exception::Exception;
};

}  // namespace Corvane::ZelObjects
