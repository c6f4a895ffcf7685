#pragma once

#include <string>
#include <vector>

#include "platform/system/Object.h"

namespace Corvane::QrixPlatformNET {

/// The host's status area: the current command name and the current prompt. One per session.
/// It also keeps every text written, in order, so that a test can see what a tool showed.
class MessageCenter : public virtual System::Object {
public:
    enum class Field { StatusCommand, StatusPrompt };
    struct Entry {
        Field field;
        std::string text;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static MessageCenter& GetInstance();

    ///@{
    const std::string& GetStatusCommand() const noexcept { return m_command; }
    void SetStatusCommand(const std::string& text);
    ///@}
    ///@{
    const std::string& GetStatusPrompt() const noexcept { return m_prompt; }
    void SetStatusPrompt(const std::string& text);
    ///@}

    const std::vector<Entry>& GetHistory() const noexcept { return m_history; }
    void ClearHistory() { m_history.clear(); }

private:
    friend class SimulatedHost;
    MessageCenter() = default;
    void Reset();

    std::string m_command;
    std::string m_prompt;
    std::vector<Entry> m_history;
};

}  // namespace Corvane::QrixPlatformNET
