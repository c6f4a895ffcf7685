#pragma once

#include <string>
#include <vector>

#include "platform/system/Object.h"

namespace Corvane::QrixPlatformNET {

/// The host's status area: the current command name and the current prompt. One per session.
/// It also keeps every text written, in order, so that a test can see what a tool showed.
class MessageCenter : public virtual System::Object {
public:
    /// Which part of the status area a text went to: the command name or the prompt.
    enum class Field { StatusCommand, StatusPrompt };
    /// One text written to the status area, and where.
    struct Entry {
        /// Where the text went and the text itself.
        ///@{
        Field field;
        std::string text;
        ///@}
        /// Equal when field and text are.
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    /// The session's status area, made at first use; SimulatedHost::Reset empties it.
    static MessageCenter& GetInstance();

    ///@{
    /// The command name the status area shows ("" at the start); each text set is also kept in the
    /// history.
    const std::string& GetStatusCommand() const noexcept { return m_command; }
    void SetStatusCommand(const std::string& text);
    ///@}
    ///@{
    /// The prompt the status area shows ("" at the start); each text set is also kept in the
    /// history.
    const std::string& GetStatusPrompt() const noexcept { return m_prompt; }
    void SetStatusPrompt(const std::string& text);
    ///@}

    /// Every text written to the status area since the start (or the last ClearHistory), oldest
    /// first.
    ///@{
    const std::vector<Entry>& GetHistory() const noexcept { return m_history; }
    void ClearHistory() { m_history.clear(); }
    ///@}

private:
    friend class SimulatedHost;
    MessageCenter() = default;
    void Reset();

    std::string m_command;
    std::string m_prompt;
    std::vector<Entry> m_history;
};

}  // namespace Corvane::QrixPlatformNET
