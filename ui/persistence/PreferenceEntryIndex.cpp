#include "ui/persistence/PreferenceEntryIndex.h"

#include <functional>

#include "platform/system/XmlDocumentLoader.h"
#include "ui/persistence/PreferenceFormatException.h"

namespace Corvane::Olvenor::UI::Detail {

namespace {

// Whether a NUL-terminated name is exactly the expected one. Inlined, unlike strcmp, and it
// stops at the first difference, so it never reads past a shorter name.
bool NameIs(const char* name, std::string_view expected) {
    for (char c : expected)
        if (*name++ != c) return false;
    return *name == '\0';
}

// One pass over the attributes of a "Control" element: its values, and its name as the
// result (none when it has no "Name").
const char* ReadEntry(pugi::xml_node entry, EntryValues& found) {
    const char* name = nullptr;
    auto take = [](const char*& slot, pugi::xml_attribute attribute, const char* attributeName,
                   std::string_view expected) {
        if (!slot && NameIs(attributeName, expected)) slot = attribute.value();
    };
    // The parser gives every attribute a name, and the empty name only to the null attribute
    // past the last one: testing it saves a call per attribute.
    for (pugi::xml_attribute attribute = entry.first_attribute();; attribute = attribute.next_attribute()) {
        const char* attributeName = attribute.name();
        if (*attributeName == '\0') break;
        switch (attributeName[0]) {
            case 'N': take(name, attribute, attributeName, "Name"); break;
            case 'T': take(found.text, attribute, attributeName, "Text"); break;
            case 'V': take(found.values, attribute, attributeName, "Values"); break;
            case 'S': take(found.selectedIndex, attribute, attributeName, "SelectedIndex"); break;
            case 'C': take(found.checked, attribute, attributeName, "Checked"); break;
            default: break;
        }
    }
    return name;
}

size_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

void PreferenceEntryIndex::Load(std::string bytes) {
    m_streamBytes = std::move(bytes);
    Parse(m_streamBytes.data(), m_streamBytes.size());
}

void PreferenceEntryIndex::Load(System::IO::RegularFileContent file) {
    m_file = std::move(file);
    Parse(m_file.data.get(), m_file.size);
}

std::optional<EntryValues> PreferenceEntryIndex::Find(std::string_view name) {
    const size_t hash = Hash(name);
    if (const Entry* entry = Lookup(name, hash)) {
        EntryValues values;
        ReadEntry(entry->node, values);
        return values;
    }
    // No entry passed so far has the name, so the first one still ahead is the one.
    Entry entry;
    EntryValues values;
    while (ReadNextEntry(entry, values)) {
        const bool found = entry.name == name;
        Insert(entry, found ? hash : Hash(entry.name));
        if (found) return values;
    }
    return std::nullopt;
}

void PreferenceEntryIndex::Parse(char* bytes, size_t size) {
    std::string problem;
    switch (System::Xml::XmlDocumentLoader::Load(m_document, bytes, size, m_converted, 0, problem)) {
        case System::Xml::XmlDocumentLoader::Status::Loaded: break;
        case System::Xml::XmlDocumentLoader::Status::NotWellFormed: throw PreferenceFormatException(problem);
    }
    m_cursor = m_document.first_child();
    m_more = !m_cursor.empty();
    // A large file gets room for as many entries as the shortest ones would fill it with, so
    // that the table is neither copied nor rehashed as it fills (pages never touched cost
    // nothing); a small table grows at less cost than clearing room for the most.
    constexpr size_t kShortestEntryBytes = 32;  // <Control Name="a" Text="" />
    constexpr size_t kReservedEntriesFrom = 8192;
    const size_t mostEntries = size / kShortestEntryBytes;
    if (mostEntries < kReservedEntriesFrom) return;
    m_entries.reserve(mostEntries);
    Rehash(mostEntries * 2);
}

// The next "Control" element with a name, depth first; false at the end of the document.
// Each call into the parser's library costs more than the work it does, so the walk makes
// as few as it can.
bool PreferenceEntryIndex::ReadNextEntry(Entry& entry, EntryValues& values) {
    while (m_more) {
        const pugi::xml_node node = m_cursor;
        m_more = System::Xml::XmlDocumentLoader::NextInDocumentOrder(m_cursor);
        // The name first: it rules out nearly every other node with one call.
        if (!NameIs(node.name(), "Control") || node.type() != pugi::node_element) continue;
        values = {};
        if (const char* name = ReadEntry(node, values)) {
            entry = {name, node};
            return true;
        }
    }
    return false;
}

const PreferenceEntryIndex::Entry* PreferenceEntryIndex::Lookup(std::string_view name, size_t hash) const {
    for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
        const std::uint32_t slot = m_table[i];
        if (slot == 0) return nullptr;
        if (m_entries[slot - 1].name == name) return &m_entries[slot - 1];
    }
}

// Adds the entry the walk has just passed; the table stays at most half full.
void PreferenceEntryIndex::Insert(const Entry& entry, size_t hash) {
    m_entries.push_back(entry);
    if (m_entries.size() * 2 > m_table.size()) {
        Rehash(m_table.size() * 2);
        return;
    }
    Place(m_entries.size() - 1, hash);
}

// Puts an entry's number in its slot, unless an earlier entry has the name: that one stays.
void PreferenceEntryIndex::Place(size_t index, size_t hash) {
    for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
        if (m_table[i] == 0) {
            m_table[i] = static_cast<std::uint32_t>(index + 1);
            return;
        }
        if (m_entries[m_table[i] - 1].name == m_entries[index].name) return;
    }
}

void PreferenceEntryIndex::Rehash(size_t minimum) {
    size_t capacity = 16;
    while (capacity < minimum) capacity *= 2;
    m_table.assign(capacity, 0);
    m_mask = capacity - 1;
    for (size_t e = 0; e < m_entries.size(); ++e) Place(e, Hash(m_entries[e].name));
}

}  // namespace Corvane::Olvenor::UI::Detail
