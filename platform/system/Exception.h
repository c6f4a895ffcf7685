#pragma once

#include <exception>
#include <string>

#include "platform/system/Object.h"

namespace System {

/// Base of the system's errors; Message() is the error's fixed text.
class Exception : public virtual Object, public std::exception {
public:
    /// An error with that text; Message() and what() give it.
    explicit Exception(std::string message = "") : m_message(std::move(message)) {}
    /// The error's text, as given when it was made (UTF-8); what() gives the same bytes.
    ///@{
    const std::string& Message() const noexcept { return m_message; }
    // The pointer leads into m_message, so it is valid only while this exception object lives.
    const char* what() const noexcept override { return m_message.c_str(); }
    ///@}

private:
    std::string m_message;
};

/// A call that the object's present state does not allow; Message() says why.
class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};

/// Something needed was missing (a none where an object was expected).
class NullReferenceException : public Exception {
public:
    using Exception::Exception;
};

/// A value was of another kind than the caller asked for.
class InvalidCastException : public Exception {
public:
    using Exception::Exception;
};

/// An operation the object does not provide: Message() is "The method or operation is not
/// implemented.".
class NotImplementedException : public Exception {
public:
    NotImplementedException() : Exception("The method or operation is not implemented.") {}
};

/// An argument that is refused; Message() says why and ParamName() names the parameter.
class ArgumentException : public Exception {
public:
    /// The error's text and the name of the refused parameter.
    ///@{
    ArgumentException(std::string message, std::string paramName)
        : Exception(std::move(message)), m_paramName(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return m_paramName; }
    ///@}

private:
    std::string m_paramName;
};

/// A none given where an object is needed: Message() is "Value cannot be null. (Parameter 'name')".
class ArgumentNullException : public ArgumentException {
public:
    /// The error for the parameter of that name.
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

/// A number (an index, a size, a scale) outside what the parameter takes.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    /// The parameter's name and the error's text.
    ArgumentOutOfRangeException(std::string paramName, std::string message)
        : ArgumentException(std::move(message), std::move(paramName)) {}
};

/// A failure of the file system or of a stream; Message() names the file and the cause.
class IOException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace System
