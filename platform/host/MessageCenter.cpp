#include "platform/host/MessageCenter.h"

namespace Corvane::QrixPlatformNET {

MessageCenter& MessageCenter::GetInstance() {
    // Never destroyed: tools may write to it while being torn down at program exit.
    static MessageCenter* instance = new MessageCenter();
    return *instance;
}

void MessageCenter::SetStatusCommand(const std::string& text) {
    m_command = text;
    m_history.push_back({Field::StatusCommand, text});
}

void MessageCenter::SetStatusPrompt(const std::string& text) {
    m_prompt = text;
    m_history.push_back({Field::StatusPrompt, text});
}

void MessageCenter::Reset() {
    m_command.clear();
    m_prompt.clear();
    m_history.clear();
}

}  // namespace Corvane::QrixPlatformNET
