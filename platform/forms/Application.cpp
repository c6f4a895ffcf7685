/*
 * Keeps one process-wide ThreadException event and routes loop errors to it. OnThreadException
 * wraps the caught exception, then either raises the event or, with nobody subscribed, writes its
 * message to the debug output.
 */
#include "platform/forms/Application.h"

#include "platform/system/Debug.h"
#include "platform/system/Event.h"
#include "platform/system/Exception.h"

namespace System::Windows::Forms {

namespace {
System::Event<const ThreadExceptionEventArgs&>& ThreadExceptionEvent() {
    // Built on the first call, so a handler can be added even during static initialization.
    static System::Event<const ThreadExceptionEventArgs&> event;
    return event;
}
}  // namespace

void Application::AddThreadException(const ThreadExceptionEventHandler& handler) {
    ThreadExceptionEvent().Add(handler);
}

void Application::RemoveThreadException(const ThreadExceptionEventHandler& handler) {
    ThreadExceptionEvent().Remove(handler);
}

void Application::OnThreadException(std::exception_ptr exception) {
    ThreadExceptionEventArgs args(std::move(exception));
    auto& event = ThreadExceptionEvent();
    if (event.Empty()) {
        System::Diagnostics::Debug::WriteLine(args.GetMessage());
        return;
    }
    event.Raise(nullptr, args);
}

}  // namespace System::Windows::Forms
