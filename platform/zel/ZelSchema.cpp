/*
 * Keeps a schema's classes in the order they were created and finds them by exact name with a
 * linear search; CreateClass relies on that search to keep names unique.
 */
#include "platform/zel/ZelSchema.h"

#include "platform/system/Exception.h"
#include "platform/zel/ZelClass.h"

namespace Corvane::ZelObjects {

ZelSchema::ZelSchema(Key, std::string name) : m_name(std::move(name)) {}

std::shared_ptr<ZelSchema> ZelSchema::Create(std::string name) {
    return std::make_shared<ZelSchema>(Key{}, std::move(name));
}

std::shared_ptr<IZelClass> ZelSchema::GetClass(const std::string& name) const { return FindClass(name); }

std::vector<std::shared_ptr<IZelClass>> ZelSchema::GetClasses() const {
    // A fresh vector, so the caller may change it without touching the schema's own list.
    return {m_classes.begin(), m_classes.end()};
}

std::shared_ptr<ZelClass> ZelSchema::CreateClass(const std::string& name) {
    if (name.empty()) throw System::ArgumentException("A class needs a name.", "name");
    if (FindClass(name))
        throw System::ArgumentException("Class '" + name + "' is already defined in schema '" + m_name + "'.",
                                        "name");
    // shared_from_this works only on a schema already owned by a shared_ptr, as Create makes it.
    auto cls = std::make_shared<ZelClass>(ZelClass::Key{}, name, shared_from_this());
    m_classes.push_back(cls);
    return cls;
}

std::shared_ptr<ZelClass> ZelSchema::FindClass(const std::string& name) const {
    for (const auto& cls : m_classes)
        if (cls->GetName() == name) return cls;
    return nullptr;
}

}  // namespace Corvane::ZelObjects
