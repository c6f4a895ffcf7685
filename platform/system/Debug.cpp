/*
 * Passes each debug line to one process-wide sink, and drops it while that sink is empty. A
 * capture swaps in its own sink and later restores the previous one, so nested captures must end
 * innermost first.
 */
#include "platform/system/Debug.h"

namespace System::Diagnostics {

namespace {
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
}  // namespace

void Debug::WriteLine(const std::string& line) {
    if (auto& sink = CurrentSink()) sink(line);
}

Debug::Sink Debug::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

DebugCapture::DebugCapture()
    : m_previous(Debug::SetSink([this](const std::string& line) { m_lines.push_back(line); })) {}

DebugCapture::~DebugCapture() { Debug::SetSink(std::move(m_previous)); }

}  // namespace System::Diagnostics
