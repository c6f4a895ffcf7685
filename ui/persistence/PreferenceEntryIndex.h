#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/RegularFileReader.h"

namespace Corvane::Olvenor::UI::Detail {

// The values of an entry, taken by attribute name (the first of each name), so that
// hand-reordered attributes read right; none where the attribute is missing.
struct EntryValues {
    const char* text = nullptr;
    const char* values = nullptr;
    const char* selectedIndex = nullptr;
    const char* checked = nullptr;
};

// The loaded document, and for each name the first "Control" element carrying it, in document
// order at any depth. Controls are mostly restored in the order their entries were written, so
// the document is read on only as far as the entry asked for, and each entry passed on the way
// goes into a name table: one walk over the document serves every control, and the values of
// an entry are used while its nodes are still in the cache.
class PreferenceEntryIndex {
public:
    // Both throw PreferenceFormatException when the bytes are not a well-formed document, and
    // std::bad_alloc when the document does not fit in memory.
    void Load(std::string bytes);
    void Load(System::IO::RegularFileContent file);

    // The values of the first entry of the name, or none.
    std::optional<EntryValues> Find(std::string_view name);

private:
    struct Entry {
        std::string_view name;
        pugi::xml_node node;
    };

    void Parse(char* bytes, std::size_t size);
    bool ReadNextEntry(Entry& entry, EntryValues& values);
    const Entry* Lookup(std::string_view name, std::size_t hash) const;
    void Insert(const Entry& entry, std::size_t hash);
    void Place(std::size_t index, std::size_t hash);
    void Rehash(std::size_t minimum);

    // What the document was parsed from, in place: the bytes of a stream or of a file.
    std::string m_streamBytes;
    System::IO::RegularFileContent m_file;
    // A document in another encoding than UTF-8, decoded.
    std::string m_converted;
    pugi::xml_document m_document;
    // The next node to look at for an entry, unless the document is read to its end.
    pugi::xml_node m_cursor;
    bool m_more = false;
    // Entries passed so far in document order, and an open-addressing table of entry numbers
    // + 1 (0: free) that keeps the first entry of each name.
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_table = std::vector<std::uint32_t>(16);
    std::size_t m_mask = 15;
};

}  // namespace Corvane::Olvenor::UI::Detail
