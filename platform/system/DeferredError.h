#pragma once

#include <exception>
#include <string>
#include <utility>

namespace System {

/// Runs steps that must all run even when one of them fails (closing a window after its values
/// could not be stored, ending a tool after its save failed), and keeps the first failure for the
/// caller. Only one error can reach the caller: a later one goes to the debug channel, under the
/// name of the operation.
class DeferredError {
public:
    /// Collects the failures of the steps of `operation` (the name the debug line gives).
    explicit DeferredError(std::string operation) : m_operation(std::move(operation)) {}
    DeferredError(const DeferredError&) = delete;
    DeferredError& operator=(const DeferredError&) = delete;

    /// Runs a step (anything callable with no argument); what it throws is kept (the first failure)
    /// or written to the debug channel (a later one), never passed on.
    template <class Step>
    void Run(Step&& step) {
        try {
            std::forward<Step>(step)();
        } catch (...) {
            Keep(std::current_exception());
        }
    }

    /// Whether a step failed.
    bool HasError() const noexcept { return static_cast<bool>(m_first); }
    /// Throws the first failure, if there was one.
    void Rethrow() const;

private:
    void Keep(std::exception_ptr error);

    std::string m_operation;
    std::exception_ptr m_first;
};

}  // namespace System
