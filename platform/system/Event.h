#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/system/Delegate.h"

namespace System {

// An ordered list of handlers. Add appends; Remove takes out the latest equal handler or does
// nothing; Raise calls the list as it stood when the raise began, in order, without a lock, so
// handlers added or removed during a raise count from the next raise on. Add and Remove hold
// the owner's lock. Raises, and the changes handlers make while a raise runs, come on the
// user-interface thread, as everything in this system does.
template <class Args>
class Event {
public:
    using Handler = Delegate<Args>;

    // `ownerLock` is the lock of the object that owns the event (its SyncRoot()).
    explicit Event(std::mutex& ownerLock) : m_lock(&ownerLock) {}
    Event() : m_lock(&m_ownLock) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(const Handler& handler) {
        if (!handler) return;
        std::lock_guard<std::mutex> guard(*m_lock);
        Writable().push_back(handler);
    }

    void Remove(const Handler& handler) {
        std::lock_guard<std::mutex> guard(*m_lock);
        if (!m_list) return;
        auto it = std::find(m_list->rbegin(), m_list->rend(), handler);
        if (it == m_list->rend()) return;
        const auto index = std::distance(it, m_list->rend()) - 1;
        List& list = Writable();
        list.erase(list.begin() + index);
    }

    void Raise(Object* sender, Args e) {
        const List* list = m_list.get();
        if (!list) return;
        bool sawDead = false;
        {
            RaiseScope scope(*this);
            for (const Handler& h : *list) {
                if (!h.Invoke(sender, std::forward<Args>(e))) sawDead = true;
            }
        }
        if (sawDead) PruneDead();
    }

    size_t Count() const {
        std::lock_guard<std::mutex> guard(*m_lock);
        return m_list ? m_list->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

private:
    using List = std::vector<Handler>;

    struct RaiseScope {
        explicit RaiseScope(Event& ev) : e(ev) { ++e.m_raising; }
        ~RaiseScope() {
            if (--e.m_raising == 0) e.m_retired.clear();
        }
        Event& e;
    };

    // The list to change. Outside a raise it is changed in place, so subscribing n handlers
    // costs O(n); during a raise the list being iterated is kept as it is until the outermost
    // raise ends, and the change goes to a copy.
    List& Writable() {
        if (!m_list) {
            m_list = std::make_shared<List>();
        } else if (m_raising > 0) {
            auto copy = std::make_shared<List>(*m_list);
            m_retired.push_back(std::move(m_list));
            m_list = std::move(copy);
        }
        return *m_list;
    }

    void PruneDead() {
        std::lock_guard<std::mutex> guard(*m_lock);
        if (!m_list) return;
        List& list = Writable();
        list.erase(std::remove_if(list.begin(), list.end(), [](const Handler& h) { return !h.IsAlive(); }),
                   list.end());
    }

    std::mutex m_ownLock;
    std::mutex* m_lock;
    std::shared_ptr<List> m_list;
    int m_raising = 0;
    std::vector<std::shared_ptr<List>> m_retired;
};

}  // namespace System
