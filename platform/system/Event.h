#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/system/Delegate.h"

namespace System {

/// An ordered list of handlers. Add appends; Remove takes out the latest equal handler or does
/// nothing; Raise calls the list as it stood when the raise began, in order, without a lock, so
/// handlers added or removed during a raise count from the next raise on. Add and Remove hold
/// the owner's lock. Raises, and the changes handlers make while a raise runs, come on the
/// user-interface thread, as everything in this system does.
template <class Args>
class Event {
public:
    /// The handlers the event calls.
    using Handler = Delegate<Args>;

    ///@{
    /// `ownerLock` is the lock of the object that owns the event (its SyncRoot()).
    explicit Event(std::mutex& ownerLock) : m_lock(&ownerLock) {}
    Event() : m_ownLock(std::make_unique<std::mutex>()), m_lock(m_ownLock.get()) {}
    ///@}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Add appends the handler (an empty delegate is ignored); Remove takes out the latest handler
    /// equal to it, or does nothing when none is.
    ///@{
    void Add(const Handler& handler) {
        if (!handler) return;
        std::lock_guard<std::mutex> guard(*m_lock);
        Writable().push_back(handler);
    }

    void Remove(const Handler& handler) {
        std::lock_guard<std::mutex> guard(*m_lock);
    ///@}
        auto it = std::find(m_list.rbegin(), m_list.rend(), handler);
        if (it == m_list.rend()) return;
        const auto index = std::distance(it, m_list.rend()) - 1;
        List& list = Writable();
        list.erase(list.begin() + index);
    }

    /// Calls the handlers, in order, with the sender and the arguments; handlers whose target is
    /// gone are skipped and dropped. What a handler throws stops the raise and passes to the
    /// caller.
    void Raise(Object* sender, Args e) {
        const Handler* h = m_list.data();
        const Handler* const end = h + m_list.size();
        if (h == end) return;
        const bool outer = BeginRaise();
        bool sawDead = false;
        try {
            for (; h != end; ++h) {
                if (!h->Invoke(sender, std::forward<Args>(e))) [[unlikely]] sawDead = true;
            }
        } catch (...) {
            EndRaise(outer);
            throw;
        }
        EndRaise(outer);
        if (sawDead) [[unlikely]] PruneDead();
    }

    /// How many handlers are subscribed (including ones whose target is gone and not yet dropped).
    ///@{
    size_t Count() const {
        std::lock_guard<std::mutex> guard(*m_lock);
        return m_list.size();
    }
    bool Empty() const { return Count() == 0; }
    ///@}

private:
    using List = std::vector<Handler>;

    /// Raises nest (a handler may raise the event again); only the outermost one ends the raising
    /// state. Both store a constant rather than a count, so that raises following each other do
    /// not wait on one another's update of it. A handler that throws ends the raise too; a try
    /// block costs nothing until something is thrown, where a guard object shows in a raise to
    /// one handler.
    bool BeginRaise() noexcept {
        const bool outer = m_raising;
        m_raising = true;
        m_listRaised = true;
        return outer;
    }
    void EndRaise(bool outer) noexcept {
        if (outer) [[unlikely]] return;
        m_raising = false;
        m_listRaised = false;
        if (m_retired) [[unlikely]] m_retired.reset();
    }

    /// The list to change. A list no raise is iterating is changed in place, so subscribing n
    /// handlers costs O(n), during a raise too. A list being iterated is set aside as it is
    /// (moving a vector keeps its elements where they are) until the outermost raise ends, and
    /// the change goes to a copy, made once.
    List& Writable() {
        if (m_listRaised) {
            List copy(m_list);
            if (!m_retired) m_retired = std::make_unique<std::vector<List>>();
            m_retired->push_back(std::move(m_list));
            m_list = std::move(copy);
            m_listRaised = false;
        }
        return m_list;
    }

    void PruneDead() {
        std::lock_guard<std::mutex> guard(*m_lock);
        List& list = Writable();
        list.erase(std::remove_if(list.begin(), list.end(), [](const Handler& h) { return !h.IsAlive(); }),
                   list.end());
    }

    /// A control has dozens of events, most of them never subscribed: what is rarely needed is
    /// kept out of the event itself, so that a panel of many controls stays small in the caches.
    std::unique_ptr<std::mutex> m_ownLock;  ///< only when no owner lends its lock
    std::mutex* m_lock;
    List m_list;
    bool m_raising = false;     ///< a raise is running
    bool m_listRaised = false;  ///< m_list is the list a running raise iterates
    std::unique_ptr<std::vector<List>> m_retired;  ///< lists set aside until the outermost raise ends
};

}  // namespace System
