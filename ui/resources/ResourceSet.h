#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/system/Object.h"

namespace Corvane::Olvenor::UI {

namespace Detail {
struct EmbeddedResource;
}

/// A named bundle of resources compiled into the library, such as
/// "Corvane.Olvenor.UI.PlacementToolbar.resources" with the toolbar images.
class ResourceSet : public virtual System::Object {
public:
    /// The set of that name, or none when the library holds no such set. Sets live as long as the
    /// program.
    static const ResourceSet* Find(std::string_view setName);

    /// The name Find knows the set by.
    const std::string& GetName() const { return m_name; }
    /// The names of the set's resources, in the order they were bundled.
    std::vector<std::string> GetResourceNames() const;
    /// Whether the set holds a resource of that name.
    bool Contains(std::string_view name) const;

    /// The stored bytes of a resource. An unknown name throws System::ArgumentException naming
    /// the resource and the set.
    std::span<const unsigned char> GetBytes(std::string_view name) const;
    /// A PNG resource decoded into a new bitmap on every call, so callers may draw on it.
    /// Unknown names throw as GetBytes does.
    std::shared_ptr<System::Drawing::Bitmap> GetImage(std::string_view name) const;

private:
    explicit ResourceSet(std::string name) : m_name(std::move(name)) {}
    static std::vector<std::unique_ptr<ResourceSet>> BuildAll();
    const Detail::EmbeddedResource* Lookup(std::string_view name) const;

    std::string m_name;
    std::vector<const Detail::EmbeddedResource*> m_entries;
};

}  // namespace Corvane::Olvenor::UI
