#pragma once

#include <exception>

#include "platform/forms/ThreadExceptionEventArgs.h"
#include "platform/system/Delegate.h"

namespace System::Windows::Forms {

using ThreadExceptionEventHandler = System::Delegate<const ThreadExceptionEventArgs&>;

/// Application-wide report of errors that reached the user-interface loop unhandled.
class Application {
public:
    Application() = delete;

    ///@{
    /// ThreadException: raised with the error when an exception reaches the user-interface loop
    /// unhandled (a handler, a paint); subscribers decide what the user sees.
    static void AddThreadException(const ThreadExceptionEventHandler& handler);
    static void RemoveThreadException(const ThreadExceptionEventHandler& handler);
    ///@}
    /// Raises ThreadException with sender null; without subscribers the error's text goes to
    /// the debug output channel.
    static void OnThreadException(std::exception_ptr exception);
};

}  // namespace System::Windows::Forms
