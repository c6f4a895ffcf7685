#pragma once

#include <exception>
#include <string>

#include "platform/system/EventArgs.h"

namespace System::Windows::Forms {

/// What Application's ThreadException tells: the error that reached the loop.
class ThreadExceptionEventArgs : public System::EventArgs {
public:
    /// The error, as caught (never null when raised by the toolkit).
    ///@{
    explicit ThreadExceptionEventArgs(std::exception_ptr exception) : m_exception(std::move(exception)) {}
    const std::exception_ptr& GetException() const { return m_exception; }
    ///@}
    /// The error's text: Message() of a system error, what() of any other standard exception.
    std::string GetMessage() const;

private:
    std::exception_ptr m_exception;
};

}  // namespace System::Windows::Forms
