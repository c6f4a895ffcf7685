#include "ui/persistence/DefaultPropertyContainerSerialization.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <typeinfo>
#include <unordered_set>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Control.h"
#include "platform/groupcontrols/ComboBoxTree.h"
#include "platform/host/ConfigurationManager.h"
#include "platform/host/Session.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "ui/persistence/AtomicFileWriter.h"
#include "ui/persistence/PreferenceFiles.h"
#include "ui/persistence/PreferenceFormatException.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using System::Diagnostics::Debug;
using System::Xml::XmlWriter;
using ::Corvane::UI::Controls::WinForms::ComboBoxTree;

namespace {

constexpr std::string_view ComboBoxTypeName = "System.Windows.Forms.ComboBox";
constexpr std::string_view WorkingUnitsComboBoxTypeName = "Corvane.Girdwell.UI.WorkingUnitsComboBox";
constexpr std::string_view ComboBoxTreeTypeName = "Corvane.UI.Controls.WinForms.ComboBoxTree";
constexpr std::string_view CheckBoxTypeName = "System.Windows.Forms.CheckBox";

// Characters a file name cannot hold; the extension of a tree combo's path is looked for in a
// copy with these made spaces, so no directory part is mistaken for it.
bool IsInvalidFileNameChar(char c) {
    if (static_cast<unsigned char>(c) < 32) return true;
    switch (c) {
        case '"': case '<': case '>': case '|': case ':': case '*': case '?': case '\\': case '/': return true;
        default: return false;
    }
}

std::string ReplaceAll(const std::string& text, const std::string& what) {
    std::string result;
    size_t from = 0;
    for (size_t at; (at = text.find(what, from)) != std::string::npos; from = at + what.size())
        result.append(text, from, at - from);
    result.append(text, from, std::string::npos);
    return result;
}

// An integer in decimal, with an optional sign and surrounding white space.
bool ParseDecimal(std::string_view text, int& value) {
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    }
    long long result = negative ? -magnitude : magnitude;
    if (result > INT_MAX) return false;
    value = static_cast<int>(result);
    return true;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void ReportMissing(const Forms::Control& control, const char* attribute) {
    Debug::WriteLine("Preference entry of control " + Quoted(control.GetName()) + " lacks the attribute \"" +
                     attribute + "\"; the rest of the control is left as it is.");
}

// Item texts: each non-empty text followed by ";".
std::string ItemsList(const Forms::ComboBox& combo) {
    const auto& items = combo.GetItems();
    std::string list;
    for (size_t i = 0; i < items.Count(); ++i) {
        std::string text = items.GetItemText(i);
        if (text.empty()) continue;
        list += text;
        list += ';';
    }
    return list;
}

// Appends each ";"-terminated text not yet present as a plain item; text after the last ";" is
// dropped. Existing items stay where they are.
void MergeItems(Forms::ComboBox& combo, std::string_view stored) {
    auto& items = combo.GetItems();
    // Short lists are searched as they are; long ones through a set, so that a huge stored list
    // costs linear time.
    const size_t storedCount = static_cast<size_t>(std::count(stored.begin(), stored.end(), ';'));
    const bool useSet = (items.Count() + storedCount) * storedCount > 4096;
    std::unordered_set<std::string> present;
    if (useSet)
        for (size_t i = 0; i < items.Count(); ++i)
            if (items.IsTextItem(i)) present.insert(items.GetItemText(i));
    for (size_t end; (end = stored.find(';')) != std::string_view::npos; stored.remove_prefix(end + 1)) {
        std::string text(stored.substr(0, end));
        if (text.empty()) continue;
        if (useSet ? present.insert(text).second : !items.ContainsText(text)) items.Add(text);
    }
}

// The values of an entry, taken by attribute name (the first of each name), so that
// hand-reordered attributes read right; none where the attribute is missing.
struct EntryValues {
    const char* text = nullptr;
    const char* values = nullptr;
    const char* selectedIndex = nullptr;
    const char* checked = nullptr;
};

EntryValues ReadEntry(pugi::xml_node entry) {
    EntryValues found;
    auto take = [](const char*& slot, pugi::xml_attribute attribute, const char* name) {
        if (!slot && std::strcmp(attribute.name(), name) == 0) slot = attribute.value();
    };
    for (pugi::xml_attribute attribute = entry.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        switch (attribute.name()[0]) {
            case 'T': take(found.text, attribute, "Text"); break;
            case 'V': take(found.values, attribute, "Values"); break;
            case 'S': take(found.selectedIndex, attribute, "SelectedIndex"); break;
            case 'C': take(found.checked, attribute, "Checked"); break;
            default: break;
        }
    }
    return found;
}

// Which text encoding the bytes are in, from their byte-order mark (UTF-8 without one).
pugi::xml_encoding DetectEncoding(std::string_view bytes) {
    auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    if (starts("\xEF\xBB\xBF"sv)) return pugi::encoding_utf8;
    if (starts("\xFF\xFE\0\0"sv)) return pugi::encoding_utf32_le;
    if (starts("\0\0\xFE\xFF"sv)) return pugi::encoding_utf32_be;
    if (starts("\xFF\xFE"sv)) return pugi::encoding_utf16_le;
    if (starts("\xFE\xFF"sv)) return pugi::encoding_utf16_be;
    return pugi::encoding_utf8;
}

// Whether XML can carry the text; plain ASCII, nearly all of a preference file, is settled here
// eight bytes at a time.
bool IsXmlText(std::string_view text) {
    constexpr std::uint64_t HighBits = 0x8080808080808080ull;
    constexpr std::uint64_t Spaces = 0x2020202020202020ull;
    size_t i = 0;
    while (i < text.size()) {
        if (i + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, sizeof word);
            // No byte from 0x80 up and none below 0x20.
            if ((word & HighBits) == 0 && ((word - Spaces) & ~word & HighBits) == 0) {
                i += 8;
                continue;
            }
        }
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // One multi-byte sequence, checked in full by the writer's own rules.
            const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            if (i + length > text.size() || !XmlWriter::IsValidText(text.substr(i, length))) return false;
            i += length;
            continue;
        }
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        ++i;
    }
    return true;
}

// The whole file, read at once.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in) throw System::IOException("Cannot read \"" + path + "\": " + std::strerror(errno));
    std::string bytes;
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (!error) bytes.resize(size);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (!in.eof()) bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw System::IOException("Cannot read \"" + path + "\": the read failed.");
    return bytes;
}

// The whole preference file in memory, so that nothing reaches the disk unless all of it does:
// UTF-8 with a byte-order mark, no declaration, four spaces per level.
template <typename List>
std::string WriteDocument(DefaultPropertyContainerSerialization& serializer, const List& list) {
    std::ostringstream out(std::ios::out | std::ios::binary);
    XmlWriter writer(out, System::Xml::XmlWriterSettings{.Indent = true,
                                                         .IndentChars = "    ",
                                                         .NewLineChars = "\n",
                                                         .OmitXmlDeclaration = true,
                                                         .WriteByteOrderMark = true});
    serializer.Serialize(writer, list);
    writer.Close();
    return std::move(out).str();
}

}  // namespace

// The loaded document and, for each name, the first "Control" element carrying it, in document
// order at any depth: one pass over the document instead of a search per control.
class DefaultPropertyContainerSerialization::EntryIndex {
public:
    // Throws PreferenceFormatException when the bytes are not a well-formed document.
    void Load(std::string bytes) {
        m_bytes = std::move(bytes);
        const pugi::xml_encoding encoding = DetectEncoding(m_bytes);
        // The parser lets invalid UTF-8, control characters and references to them through;
        // restored, such a text could never be saved again. One pass over the bytes settles
        // the usual file; only references, or another encoding, need a look at the values.
        bool checkValues = encoding != pugi::encoding_utf8;
        if (!checkValues) {
            if (!IsXmlText(m_bytes)) throw PreferenceFormatException("invalid UTF-8 or a character XML does not allow");
            checkValues = m_bytes.find("&#") != std::string::npos;
        }
        pugi::xml_parse_result result =
            m_document.load_buffer_inplace(m_bytes.data(), m_bytes.size(), pugi::parse_default, encoding);
        if (!result)
            throw PreferenceFormatException(std::string(result.description()) + " at byte " +
                                            std::to_string(result.offset));
        if (checkValues) CheckValues();
        Index();
    }

    pugi::xml_node Find(const std::string& name) const {
        for (size_t i = Hash(name) & m_mask;; i = (i + 1) & m_mask) {
            const std::uint32_t slot = m_table[i];
            if (slot == 0) return {};
            const Entry& entry = m_entries[slot - 1];
            if (entry.name == name) return entry.node;
        }
    }

private:
    struct Entry {
        std::string_view name;
        pugi::xml_node node;
    };

    static size_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text); }

    // Every text and attribute value; only needed when the raw bytes do not settle it.
    void CheckValues() {
        struct Checker : pugi::xml_tree_walker {
            std::string problem;
            bool for_each(pugi::xml_node& node) override {
                if (node.type() != pugi::node_element) {
                    if (!IsXmlText(node.value())) problem = "a character XML does not allow in a text";
                    return problem.empty();
                }
                for (pugi::xml_attribute attribute : node.attributes())
                    if (!IsXmlText(attribute.value())) {
                        problem = "invalid UTF-8 or a character XML does not allow in the attribute \"" +
                                  std::string(attribute.name()) + "\"";
                        return false;
                    }
                return true;
            }
        } checker;
        m_document.traverse(checker);
        if (!checker.problem.empty()) throw PreferenceFormatException(checker.problem);
    }

    // One walk collects the entries in document order, at any depth; a table at most half
    // full then keeps the first entry of each name. An element's first "Name" attribute is
    // its name (a second one would make the document ill-formed).
    void Index() {
        struct Collector : pugi::xml_tree_walker {
            std::vector<Entry>& entries;
            explicit Collector(std::vector<Entry>& e) : entries(e) {}
            bool for_each(pugi::xml_node& node) override {
                if (node.type() == pugi::node_element && std::strcmp(node.name(), "Control") == 0)
                    if (pugi::xml_attribute name = node.attribute("Name")) entries.push_back({name.value(), node});
                return true;
            }
        } collector(m_entries);
        m_entries.reserve(m_bytes.size() / 128);
        m_document.traverse(collector);

        size_t capacity = 16;
        while (capacity < m_entries.size() * 2) capacity *= 2;
        m_table.assign(capacity, 0);
        m_mask = capacity - 1;
        for (size_t e = 0; e < m_entries.size(); ++e) {
            for (size_t i = Hash(m_entries[e].name) & m_mask;; i = (i + 1) & m_mask) {
                if (m_table[i] == 0) {
                    m_table[i] = static_cast<std::uint32_t>(e + 1);
                    break;
                }
                if (m_entries[m_table[i] - 1].name == m_entries[e].name) break;
            }
        }
    }

    std::string m_bytes;
    pugi::xml_document m_document;
    // Entries in document order, and an open-addressing table of entry numbers + 1 (0: free).
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_table = std::vector<std::uint32_t>(16);
    size_t m_mask = 15;
};

// ----- writing

void DefaultPropertyContainerSerialization::Serialize(XmlWriter& writer, const ControlList& controls) {
    writer.WriteStartElement("Controls");
    SerializeControls(writer, controls);
    writer.WriteEndElement();
    writer.Flush();
}

void DefaultPropertyContainerSerialization::Serialize(XmlWriter& writer, const ViewList& views) {
    writer.WriteStartElement("Controls");
    for (size_t i = 0; i < views.size(); ++i) {
        auto* view = dynamic_cast<AbstractGroupPanelView*>(views[i].get());
        if (!view) {
            if (!views[i]) Debug::WriteLine("Property view list entry " + std::to_string(i) + " is none; skipped.");
            continue;
        }
        auto inner = view->GetInnerControl();
        if (!inner) {
            Debug::WriteLine("Property view " + std::to_string(i) + " has no inner control; skipped.");
            continue;
        }
        SerializeControl(writer, *inner);
    }
    writer.WriteEndElement();
    writer.Flush();
}

bool DefaultPropertyContainerSerialization::Serialize(const ControlList& controls, const std::string& className) {
    const std::string path = GetXmlFileName(className);
    AtomicFileWriter::WriteAll(path, WriteDocument(*this, controls));
    return true;
}

bool DefaultPropertyContainerSerialization::Serialize(const ViewList& views, const std::string& className) {
    const std::string path = GetXmlFileName(className);
    AtomicFileWriter::WriteAll(path, WriteDocument(*this, views));
    return true;
}

void DefaultPropertyContainerSerialization::SerializeControls(XmlWriter& writer, const ControlList& controls) {
    for (size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i]) {
            Debug::WriteLine("Control list entry " + std::to_string(i) + " holds no control; skipped.");
            continue;
        }
        SerializeControl(writer, *controls[i]);
    }
}

void DefaultPropertyContainerSerialization::SerializeChildren(XmlWriter& writer, const Forms::Control& control) {
    for (const auto& child : control.GetControls())
        if (child) SerializeControl(writer, *child);
}

void DefaultPropertyContainerSerialization::SerializeControl(XmlWriter& writer, const Forms::Control& control) {
    const Kind kind = KindOf(control);
    if (ProcessChildren(control, kind)) {
        SerializeChildren(writer, control);
        return;
    }
    const std::string& name = control.GetName();
    if (name.empty()) return;

    struct Attribute {
        const char* name;
        std::string value;
    };
    std::vector<Attribute> attributes{
        {"Name", name}, {"Type", control.GetTypeFullName()}, {"Text", GetControlSelectedValue(control, kind)}};
    switch (kind) {
        case Kind::ComboBox: {
            const auto& combo = static_cast<const Forms::ComboBox&>(control);
            attributes.push_back({"Values", ItemsList(combo)});
            attributes.push_back({"SelectedIndex", std::to_string(combo.GetSelectedIndex())});
            break;
        }
        case Kind::CheckBox:
            attributes.push_back(
                {"Checked", static_cast<const Forms::CheckBox&>(control).GetChecked() ? "True" : "False"});
            break;
        case Kind::TreeCombo:
        case Kind::Plain: break;
    }
    // One value XML cannot carry would fail the whole save; leave only this control out.
    for (const auto& attribute : attributes) {
        if (!IsXmlText(attribute.value)) {
            Debug::WriteLine((XmlWriter::IsValidText(name) ? "Control " + Quoted(name) : std::string("A control")) +
                             " is not stored: its \"" + attribute.name +
                             "\" holds a character XML cannot carry.");
            return;
        }
    }
    writer.WriteStartElement("Control");
    for (const auto& attribute : attributes) writer.WriteAttributeString(attribute.name, attribute.value);
    writer.WriteEndElement();
}

// ----- reading

bool DefaultPropertyContainerSerialization::Deserialize(System::Xml::XmlReader& reader, const ControlList& controls) {
    EntryIndex entries;
    entries.Load(reader.ReadToEnd());
    DeserializeControls(entries, controls);
    return true;
}

bool DefaultPropertyContainerSerialization::Deserialize(System::Xml::XmlReader& reader, const ViewList& views) {
    EntryIndex entries;
    entries.Load(reader.ReadToEnd());
    DeserializeViews(entries, views);
    return true;
}

bool DefaultPropertyContainerSerialization::Deserialize(const ControlList& controls, const std::string& className) {
    EntryIndex entries;
    if (!LoadPreferenceFile(className, entries)) return false;
    DeserializeControls(entries, controls);
    return true;
}

bool DefaultPropertyContainerSerialization::Deserialize(const ViewList& views, const std::string& className) {
    EntryIndex entries;
    if (!LoadPreferenceFile(className, entries)) return false;
    DeserializeViews(entries, views);
    return true;
}

bool DefaultPropertyContainerSerialization::LoadPreferenceFile(const std::string& className,
                                                                 EntryIndex& entries) const {
    std::string path;
    try {
        path = GetXmlFileName(className);
    } catch (const System::InvalidOperationException& e) {
        // A panel opened without a model has no file to take its values from.
        Debug::WriteLine(e.Message() + " Nothing was restored.");
        return false;
    }
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) return false;

    try {
        entries.Load(ReadWholeFile(path));
    } catch (const PreferenceFormatException& e) {
        // Keep the file for whoever wants to look at it, out of the way of the next save.
        std::string problem = "Preference file " + Quoted(path) + " is not well-formed XML (" + e.Message() + ")";
        try {
            std::string moved = QuarantineFile(path);
            Debug::WriteLine(problem + "; moved it to " + Quoted(moved) + " and restored nothing.");
        } catch (const System::IOException& io) {
            Debug::WriteLine(problem + " and it could not be moved aside (" + io.Message() + "); restored nothing.");
        }
        return false;
    }
    return true;
}

void DefaultPropertyContainerSerialization::DeserializeControls(const EntryIndex& entries, const ControlList& controls) {
    for (size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i]) {
            Debug::WriteLine("Control list entry " + std::to_string(i) + " holds no control; skipped.");
            continue;
        }
        DeserializeControl(entries, *controls[i]);
    }
}

void DefaultPropertyContainerSerialization::DeserializeViews(const EntryIndex& entries, const ViewList& views) {
    for (size_t i = 0; i < views.size(); ++i) {
        if (!views[i]) {
            Debug::WriteLine("Property view list entry " + std::to_string(i) + " is none; skipped.");
            continue;
        }
        auto* view = dynamic_cast<AbstractGroupPanelView*>(views[i].get());
        if (!view)
            throw System::InvalidCastException("Unable to cast object of type '" + views[i]->GetTypeFullName() +
                                               "' to type 'Corvane.Olvenor.UI.AbstractGroupPanelView'.");
        auto inner = view->GetInnerControl();
        if (!inner) {
            Debug::WriteLine("Property view " + std::to_string(i) + " has no inner control; skipped.");
            continue;
        }
        DeserializeControl(entries, *inner);
    }
}

void DefaultPropertyContainerSerialization::DeserializeChildren(const EntryIndex& entries, Forms::Control& control) {
    // By index and holding each child: restoring a value may run handlers that change the list.
    const auto& children = control.GetControls();
    for (size_t i = 0; i < children.Count(); ++i)
        if (std::shared_ptr<Forms::Control> child = children[i]) DeserializeControl(entries, *child);
}

void DefaultPropertyContainerSerialization::DeserializeControl(const EntryIndex& entries, Forms::Control& control) {
    const Kind kind = KindOf(control);
    if (ProcessChildren(control, kind)) {
        DeserializeChildren(entries, control);
        return;
    }
    pugi::xml_node entry = entries.Find(control.GetName());
    if (!entry) return;

    const EntryValues stored = ReadEntry(entry);
    if (!stored.text) return ReportMissing(control, "Text");
    SetControlSelectedValue(control, kind, stored.text);

    switch (kind) {
        case Kind::ComboBox: {
            auto& combo = static_cast<Forms::ComboBox&>(control);
            if (!stored.values) return ReportMissing(control, "Values");
            MergeItems(combo, stored.values);
            if (!stored.selectedIndex) return ReportMissing(control, "SelectedIndex");
            int index = 0;
            if (!ParseDecimal(stored.selectedIndex, index)) {
                Debug::WriteLine("Preference entry of control " + Quoted(control.GetName()) + " has the SelectedIndex " +
                                 Quoted(stored.selectedIndex) +
                                 ", which is not a decimal integer; the selection is left as it is.");
                return;
            }
            int count = static_cast<int>(combo.GetItems().Count());
            if (index < -1 || index >= count) {
                Debug::WriteLine("Preference entry of control " + Quoted(control.GetName()) + " has the SelectedIndex " +
                                 std::to_string(index) + ", but the merged item list holds " +
                                 std::to_string(count) + " item(s); the selection is left as it is.");
                return;
            }
            // Selecting "nothing" again would also clear a typed text the entry just restored.
            if (index != combo.GetSelectedIndex()) combo.SetSelectedIndex(index);
            break;
        }
        case Kind::CheckBox: {
            if (!stored.checked) return ReportMissing(control, "Checked");
            static_cast<Forms::CheckBox&>(control).SetChecked(std::strcmp(stored.checked, "True") == 0);
            break;
        }
        case Kind::TreeCombo:
        case Kind::Plain: break;
    }
}

// ----- the steps shared by writing and reading

std::string DefaultPropertyContainerSerialization::GetXmlFileName(const std::string& className) const {
    std::string prefix = QrixPlatformNET::ConfigurationManager::GetVariable("_QRX_HOMEPREFS");
    auto model = QrixPlatformNET::Session::GetInstance().GetActiveVornModel();
    if (!model)
        throw System::InvalidOperationException("No active model: the preference file of class " + Quoted(className) +
                                                " is named after the master unit of the active model.");
    const std::string label = model->GetModelInfo().GetMasterUnit().GetLabel();
    // Both parts come from outside; neither may lead out of the preference folder.
    return prefix + SanitizeFileNamePart(className) + "." + SanitizeFileNamePart(label) + ".pref.xml";
}

// Kinds are told apart by the exact full type name, as existing files record it: a class
// derived from one of these is a plain control. The kind belongs to the concrete class, so it
// is worked out once per class and kept in a small cache keyed by the class's type_info.
DefaultPropertyContainerSerialization::Kind DefaultPropertyContainerSerialization::KindOf(
    const Forms::Control& control) {
    struct Slot {
        const std::type_info* type;
        Kind kind;
    };
    // A panel holds few classes: a short list searched in full, replaced round-robin.
    thread_local std::array<Slot, 16> cache{};
    thread_local size_t next = 0;
    const std::type_info* type = &typeid(control);
    for (const Slot& slot : cache)
        if (slot.type == type) return slot.kind;

    const std::string name = control.GetTypeFullName();
    Kind kind = Kind::Plain;
    if (name == ComboBoxTreeTypeName && dynamic_cast<const ComboBoxTree*>(&control))
        kind = Kind::TreeCombo;
    else if ((name == ComboBoxTypeName || name == WorkingUnitsComboBoxTypeName) &&
             dynamic_cast<const Forms::ComboBox*>(&control))
        kind = Kind::ComboBox;
    else if (name == CheckBoxTypeName && dynamic_cast<const Forms::CheckBox*>(&control))
        kind = Kind::CheckBox;
    cache[next] = {type, kind};
    next = (next + 1) % cache.size();
    return kind;
}

bool DefaultPropertyContainerSerialization::ProcessChildren(const Forms::Control& control, Kind kind) {
    return control.HasChildren() && kind != Kind::TreeCombo;
}

std::string DefaultPropertyContainerSerialization::GetControlSelectedValue(const Forms::Control& control,
                                                                           Kind kind) const {
    if (kind == Kind::TreeCombo) {
        const auto& selected = static_cast<const ComboBoxTree&>(control).GetSelectedNode();
        return selected ? selected->GetFullPath() : std::string();
    }
    return control.GetText();
}

void DefaultPropertyContainerSerialization::SetControlSelectedValue(Forms::Control& control, Kind kind,
                                                                    std::string value) const {
    if (kind != Kind::TreeCombo) {
        control.SetText(std::move(value));
        return;
    }
    auto& tree = static_cast<ComboBoxTree&>(control);
    auto node = tree.FindNodeByPath(value);
    if (!node) return;
    const std::string path = node->GetFullPath();
    tree.SetSelectedNode(node);
    // The node stays selected; the text shows its path without the file extension.
    std::string copy = path;
    for (auto& c : copy)
        if (IsInvalidFileNameChar(c)) c = ' ';
    auto dot = copy.rfind('.');
    std::string extension = (dot != std::string::npos && dot + 1 < copy.size()) ? copy.substr(dot) : std::string();
    tree.SetText(extension.empty() ? path : ReplaceAll(path, extension));
}

}  // namespace Corvane::Olvenor::UI
