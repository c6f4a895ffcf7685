/*
 * Gives each object a life token of its own and marks it dead on destruction, which is how
 * delegates learn that their target is gone. It also turns C++ type names into dotted ones, cached
 * per thread.
 */
#include "platform/system/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace System {

Object::Object() : m_life(std::make_shared<Detail::LifeToken>()) {}

// A copy gets a new token; with a shared one, destroying either object would silence the delegates
// of both.
Object::Object(const Object&) : m_life(std::make_shared<Detail::LifeToken>()) {}

Object::~Object() { m_life->alive = false; }

std::string Object::ToString() const { return GetTypeFullName(); }

namespace {
std::string Demangle(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = (status == 0 && name) ? name.get() : type.name();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Drops the marker and the separator after it: "A::(anonymous namespace)::B" becomes
        // "A.B".
        if (text.compare(i, 21, "(anonymous namespace)") == 0) {
            i += 20;
            if (text.compare(i + 1, 2, "::") == 0) i += 2;
            continue;
        }
        if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

std::string TypeFullName(const std::type_info& type) {
    // Names are asked for on every serialized control; demangle each type once per thread.
    thread_local std::unordered_map<std::type_index, std::string> cache;
    auto it = cache.find(std::type_index(type));
    if (it == cache.end()) it = cache.emplace(std::type_index(type), Demangle(type)).first;
    return it->second;
}

// typeid sees the dynamic type, but during a constructor or destructor that is the class whose
// body is running.
std::string Object::GetTypeFullName() const { return TypeFullName(typeid(*this)); }

}  // namespace System
