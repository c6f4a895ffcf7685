#pragma once

#include "platform/system/Exception.h"

namespace System::Windows::Forms::Desktop {

// There is no desktop to show a window on: none is named in the environment, it cannot be
// reached, or it went away earlier in this process. The message says which, in one line.
class DisplayUnavailableException : public System::Exception {
public:
    using Exception::Exception;
};

}  // namespace System::Windows::Forms::Desktop
