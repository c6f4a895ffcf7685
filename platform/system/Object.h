#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace System {

namespace Detail {
/// Shared between an object and every delegate bound to it; outlives the object so that a
/// delegate can tell, without touching freed memory, that its target is gone.
struct LifeToken {
    bool alive = true;
};
}  // namespace Detail

/// Root of every class of the system. Derive virtually: interfaces derive from it too, and a
/// class implementing several of them must still be one object.
class Object {
public:
    ///@{
    /// A new object with a life of its own: a copy shares no subscriptions, lock or lifetime token
    /// with the original.
    Object();
    Object(const Object&);
    ///@}
    /// Assignment leaves the object's identity (lock, lifetime token) as it was.
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object();

    /// Namespace-qualified name of the concrete class, with dots ("System.Windows.Forms.ComboBox").
    std::string GetTypeFullName() const;
    /// A text for the object; by default its type's full name.
    virtual std::string ToString() const;

    /// What delegates bound to this object hold to tell whether it still lives.
    const std::shared_ptr<Detail::LifeToken>& GetLifeToken() const noexcept { return m_life; }
    /// Serializes changes of this object's event subscriptions.
    std::mutex& SyncRoot() const noexcept { return m_sync; }

private:
    std::shared_ptr<Detail::LifeToken> m_life;
    mutable std::mutex m_sync;
};

/// Full type name of a C++ type, in the same form as Object::GetTypeFullName.
std::string TypeFullName(const std::type_info& type);

}  // namespace System
