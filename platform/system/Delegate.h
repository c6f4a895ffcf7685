#pragma once

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/system/Exception.h"
#include "platform/system/Object.h"

namespace System {

/// A handler of an event: a free function, a member function bound to an object, or a callable.
/// Args is the type of the second parameter, as the handler receives it (for example
/// `const EventArgs&`). Two delegates are equal when they bind the same object and function; a
/// callable is equal only to copies of itself. A delegate bound to an object tracks that
/// object's lifetime and is never invoked once the object is gone.
template <class Args>
class Delegate {
public:
    /// A handler that is a plain function.
    using FreeFunction = void (*)(Object*, Args);

    /// An empty delegate: false as a bool, invoking it does nothing.
    Delegate() = default;

    /// A handler that is a free function; a null function throws ArgumentNullException("function").
    Delegate(FreeFunction function) : m_thunk(&FreeThunk) {  // NOLINT: implicit like a function pointer
        if (!function) throw ArgumentNullException("function");
        static_assert(sizeof(function) <= sizeof(m_method));
        std::memcpy(m_method, &function, sizeof(function));
    }

    /// A handler bound to a member function of an object (a raw pointer or a shared pointer); a
    /// null target or method throws ArgumentNullException("target" or "method"). The delegate does
    /// not keep the object alive and is skipped once it is gone.
    template <class T, class B>
    Delegate(T* target, void (B::*method)(Object*, Args)) : m_thunk(&MemberThunk<B>) {
        static_assert(std::is_base_of_v<B, T>, "the method must belong to the target's class");
        static_assert(std::is_base_of_v<Object, T>, "delegate targets derive from System::Object");
        static_assert(sizeof(method) <= sizeof(m_method));
        if (!target) throw ArgumentNullException("target");
        if (!method) throw ArgumentNullException("method");
        m_target = static_cast<B*>(target);
        std::memcpy(m_method, &method, sizeof(method));
        m_life = static_cast<const Object*>(target)->GetLifeToken();
    }

    /// The same for an object held by a shared pointer; the delegate does not share its ownership.
    template <class T, class B>
    Delegate(const std::shared_ptr<T>& target, void (B::*method)(Object*, Args))
        : Delegate(target.get(), method) {}

    /// A callable handler; when an owner is given the handler ends with the owner.
    template <class F>
    static Delegate FromCallable(F&& callable, const Object* owner = nullptr) {
        using Fn = std::decay_t<F>;
        Delegate d;
        auto holder = std::make_shared<Fn>(std::forward<F>(callable));
        d.m_target = holder.get();
        d.m_callable = std::move(holder);
        d.m_thunk = &CallableThunk<Fn>;
        if (owner) d.m_life = owner->GetLifeToken();
        return d;
    }

    /// Whether the delegate holds a handler, and whether it holds one whose target is still alive.
    ///@{
    explicit operator bool() const noexcept { return m_thunk != nullptr; }
    bool IsAlive() const noexcept { return m_thunk && (!m_life || m_life->alive); }
    ///@}

    /// Calls the handler unless its target is gone; returns whether it was called.
    bool Invoke(Object* sender, Args e) const {
        // Each test is marked unlikely so that a live handler falls through to the call: a taken
        // branch before every handler is a measurable share of a raise.
        if (!m_thunk) [[unlikely]] return false;
        if (m_life && !m_life->alive) [[unlikely]] return false;
        m_thunk(*this, sender, std::forward<Args>(e));
        return true;
    }
    /// Invoke, without the result.
    void operator()(Object* sender, Args e) const { Invoke(sender, std::forward<Args>(e)); }

    /// Equal when both bind the same object and function (a callable: only its copies).
    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        return a.m_thunk == b.m_thunk && a.m_target == b.m_target &&
               std::memcmp(a.m_method, b.m_method, sizeof(a.m_method)) == 0;
    }

private:
    using Thunk = void (*)(const Delegate&, Object*, Args);

    static void FreeThunk(const Delegate& d, Object* sender, Args e) {
        FreeFunction f;
        std::memcpy(&f, d.m_method, sizeof(f));
        f(sender, std::forward<Args>(e));
    }
    template <class B>
    static void MemberThunk(const Delegate& d, Object* sender, Args e) {
        void (B::*m)(Object*, Args);
        std::memcpy(&m, d.m_method, sizeof(m));
        (static_cast<B*>(d.m_target)->*m)(sender, std::forward<Args>(e));
    }
    template <class Fn>
    static void CallableThunk(const Delegate& d, Object* sender, Args e) {
        (*static_cast<Fn*>(d.m_target))(sender, std::forward<Args>(e));
    }

    Thunk m_thunk = nullptr;
    void* m_target = nullptr;
    alignas(void*) unsigned char m_method[16]{};
    std::shared_ptr<Detail::LifeToken> m_life;
    std::shared_ptr<void> m_callable;
};

}  // namespace System
