#pragma once

#include <string>

#include "platform/system/EventArgs.h"

namespace Corvane::Olvenor::UI {

class ControlBinding;

/// What ControlBindings' ErrorChanged event tells: the binding whose error changed, and the
/// error now (empty when the control shows the instance's value again).
class BindingErrorEventArgs : public System::EventArgs {
public:
    /// Arguments for `binding`, whose error is now `error`.
    BindingErrorEventArgs(ControlBinding& binding, std::string error)
        : m_binding(binding), m_error(std::move(error)) {}

    /// The binding whose error changed.
    ControlBinding& GetBinding() const noexcept { return m_binding; }
    /// The binding's error now; empty when it has none.
    const std::string& GetError() const noexcept { return m_error; }

private:
    ControlBinding& m_binding;
    std::string m_error;
};

}  // namespace Corvane::Olvenor::UI
