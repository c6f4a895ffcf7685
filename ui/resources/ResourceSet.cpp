/*
 * Groups the embedded resource table into named sets and serves names, bytes and images from them.
 * The first lookup of a set builds them all, and later lookups search that same list. A set keeps
 * pointers to table entries rather than copies, so the table has to outlive the sets.
 */
#include "ui/resources/ResourceSet.h"

#include "platform/system/Exception.h"
#include "ui/resources/EmbeddedResource.h"

namespace Corvane::Olvenor::UI {

// Sets appear in the order their names first occur, and a set's entries need not be adjacent in
// the table, because each entry searches all sets made so far.
std::vector<std::unique_ptr<ResourceSet>> ResourceSet::BuildAll() {
    std::vector<std::unique_ptr<ResourceSet>> sets;
    for (const auto& entry : Detail::EmbeddedResources()) {
        ResourceSet* set = nullptr;
        for (auto& s : sets)
            if (s->m_name == entry.setName) set = s.get();
        // The constructor is private, so std::make_unique could not call it. Holding sets by
        // pointer keeps their addresses stable while the vector grows, which the pointers returned
        // by Find rely on.
        if (!set) set = sets.emplace_back(std::unique_ptr<ResourceSet>(new ResourceSet(entry.setName))).get();
        set->m_entries.push_back(&entry);
    }
    return sets;
}

const ResourceSet* ResourceSet::Find(std::string_view setName) {
    // Built once, on first use; the table itself is constant.
    static const std::vector<std::unique_ptr<ResourceSet>> sets = BuildAll();
    for (const auto& set : sets)
        if (set->m_name == setName) return set.get();
    return nullptr;
}

std::vector<std::string> ResourceSet::GetResourceNames() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const auto* entry : m_entries) names.emplace_back(entry->name);
    return names;
}

bool ResourceSet::Contains(std::string_view name) const { return Lookup(name) != nullptr; }

// Names are compared exactly, including case. If a name occurs twice in a set, the first entry
// wins.
const Detail::EmbeddedResource* ResourceSet::Lookup(std::string_view name) const {
    for (const auto* entry : m_entries)
        if (name == entry->name) return entry;
    return nullptr;
}

std::span<const unsigned char> ResourceSet::GetBytes(std::string_view name) const {
    const auto* entry = Lookup(name);
    if (!entry)
        throw System::ArgumentException(
            "The resource \"" + std::string(name) + "\" is not in the resource set \"" + m_name + "\".", "name");
    // The span views the table's own data, so nothing is copied or needs freeing.
    return {entry->data, entry->size};
}

std::shared_ptr<System::Drawing::Bitmap> ResourceSet::GetImage(std::string_view name) const {
    const auto bytes = GetBytes(name);
    return System::Drawing::Bitmap::FromPngBytes(bytes.data(), bytes.size());
}

}  // namespace Corvane::Olvenor::UI
