/*
 * Defines error types that a handler tells apart by their class, since most add no data to the
 * base. The text is set at construction and can be read as a string or through std::exception.
 * Argument errors also carry the parameter's name.
 */
#pragma once

#include <exception>
#include <string>

#include "platform/system/Object.h"

namespace System {

// Base of the system's errors; Message() is the error's fixed text.
class Exception : public virtual Object, public std::exception {
public:
    explicit Exception(std::string message = "") : m_message(std::move(message)) {}
    const std::string& Message() const noexcept { return m_message; }
    // The pointer leads into m_message, so it is valid only while this exception object lives.
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};

class NullReferenceException : public Exception {
public:
    using Exception::Exception;
};

class InvalidCastException : public Exception {
public:
    using Exception::Exception;
};

class NotImplementedException : public Exception {
public:
    NotImplementedException() : Exception("The method or operation is not implemented.") {}
};

class ArgumentException : public Exception {
public:
    ArgumentException(std::string message, std::string paramName)
        : Exception(std::move(message)), m_paramName(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return m_paramName; }

private:
    std::string m_paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    // The name goes into both the text and ParamName(): "target" gives "Value cannot be null.
    // (Parameter 'target')".
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    // The name comes first here but second in ArgumentException; both are strings, so the compiler
    // accepts either order.
    ArgumentOutOfRangeException(std::string paramName, std::string message)
        : ArgumentException(std::move(message), std::move(paramName)) {}
};

// A failure of the file system or of a stream; Message() names the file and the cause.
class IOException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace System
