#include "platform/system/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace System::Diagnostics {

namespace {
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
}  // namespace

void Debug::WriteLine(const std::string& line) {
    if (auto& sink = CurrentSink()) {
        sink(line);
        return;
    }
    static const bool toStandardError = [] {
        const char* value = std::getenv("OLV_DEBUG");
        return value && std::strcmp(value, "1") == 0;
    }();
    if (toStandardError) std::fprintf(stderr, "%s\n", line.c_str());
}

bool Debug::IsTrace(const std::string& line) { return line.rfind("> ", 0) == 0 || line.rfind("Inside ", 0) == 0; }

Debug::Sink Debug::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

DebugCapture::DebugCapture()
    : m_previous(Debug::SetSink([this](const std::string& line) { m_lines.push_back(line); })) {}

DebugCapture::~DebugCapture() { Debug::SetSink(std::move(m_previous)); }

}  // namespace System::Diagnostics
