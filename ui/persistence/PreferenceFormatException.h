#pragma once

#include "platform/system/Exception.h"

namespace Corvane::Olvenor::UI {

/// The bytes handed over as a preference file are not a well-formed XML document (or hold
/// characters XML cannot carry). Message() says what is wrong and where.
class PreferenceFormatException : public System::Exception {
public:
    using Exception::Exception;
};

}  // namespace Corvane::Olvenor::UI
