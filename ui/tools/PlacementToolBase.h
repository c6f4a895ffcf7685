#pragma once

#include "platform/system/Event.h"
#include "ui/contracts/IPlacementTool.h"
#include "ui/tools/InteractiveToolBase.h"

namespace Corvane::Olvenor::UI {

/// A tool base with the two placement events. The tool bases raise the start event only from
/// Start and the end event only from Exit (and EndPlacementEvent where there is one), always with
/// sender none and arguments none.
template <class HostBase, class... MoreContracts>
class PlacementToolBase : public InteractiveToolBase<HostBase, Interfaces::IPlacementTool, MoreContracts...> {
    using Base = InteractiveToolBase<HostBase, Interfaces::IPlacementTool, MoreContracts...>;

public:
    /// Subscribes a handler to the end event.
    void AddOnEndPlacementEvent(const Interfaces::PlacementEventDelegate& handler) override {
        m_onEndPlacementEvent.Add(handler);
    }
    /// Removes the latest subscription equal to `handler` from the end event; nothing happens when
    /// there is none.
    void RemoveOnEndPlacementEvent(const Interfaces::PlacementEventDelegate& handler) override {
        m_onEndPlacementEvent.Remove(handler);
    }
    /// Subscribes a handler to the start event.
    void AddOnStartPlacementEvent(const Interfaces::PlacementEventDelegate& handler) override {
        m_onStartPlacementEvent.Add(handler);
    }
    /// Removes the latest subscription equal to `handler` from the start event; nothing happens
    /// when there is none.
    void RemoveOnStartPlacementEvent(const Interfaces::PlacementEventDelegate& handler) override {
        m_onStartPlacementEvent.Remove(handler);
    }

protected:
    using Base::Base;

    /// Calls the end event's handlers in subscription order; a throwing handler stops the raise and
    /// the error reaches the caller.
    virtual void RaiseOnEndPlacementEvent(System::Object* sender, Interfaces::PlacementEventArgs* e) {
        m_onEndPlacementEvent.Raise(sender, e);
    }
    /// Calls the start event's handlers in subscription order; a throwing handler stops the raise
    /// and the error reaches the caller.
    virtual void RaiseOnStartPlacementEvent(System::Object* sender, Interfaces::PlacementEventArgs* e) {
        m_onStartPlacementEvent.Raise(sender, e);
    }

private:
    System::Event<Interfaces::PlacementEventArgs*> m_onEndPlacementEvent{this->SyncRoot()};
    System::Event<Interfaces::PlacementEventArgs*> m_onStartPlacementEvent{this->SyncRoot()};
};

}  // namespace Corvane::Olvenor::UI
