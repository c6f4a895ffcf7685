#include "ui/persistence/DefaultPropertyContainerSerialization.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Control.h"
#include "platform/groupcontrols/ComboBoxTree.h"
#include "platform/host/ConfigurationManager.h"
#include "platform/host/Session.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "platform/system/RegularFileReader.h"
#include "platform/system/XmlText.h"
#include "ui/persistence/PreferenceEntryIndex.h"
#include "ui/persistence/PreferenceFiles.h"
#include "ui/persistence/PreferenceFormatException.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using System::Diagnostics::Debug;
using System::IO::AtomicFileWriter;
using System::Xml::XmlWriter;
using ::Corvane::UI::Controls::WinForms::ComboBoxTree;
using Detail::EntryValues;

namespace {

// Characters a file name cannot hold; the extension of a tree combo's path is looked for in a
// copy with these made spaces, so no directory part is mistaken for it.
bool IsInvalidFileNameChar(char c) {
    if (static_cast<unsigned char>(c) < 32) return true;
    switch (c) {
        case '"': case '<': case '>': case '|': case ':': case '*': case '?': case '\\': case '/': return true;
        default: return false;
    }
}

// The text with every occurrence of `what` taken out.
std::string RemoveAll(const std::string& text, const std::string& what) {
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

// Restoring a large panel waits mostly on memory: each control is an allocation of its own, far
// from the next. Asking a few controls ahead for the parts restoring reads lets those loads
// overlap. Only addresses the controls give out are used, and nothing is read.
constexpr size_t kPrefetchDistance = 4;

// Asks for each cache line of the bytes. Always inlined: a prefetch has no effect the compiler
// can see, so a call to one left out of line is dropped as useless.
[[gnu::always_inline]] inline void PrefetchBytes(const void* start, size_t size) {
    constexpr std::uintptr_t kLine = 64;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    for (std::uintptr_t line = begin & ~(kLine - 1); line < begin + size; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// The object's first line (its type), its name and its child list.
[[gnu::always_inline]] inline void PrefetchControl(const Forms::Control* control) {
    if (!control) return;
    PrefetchBytes(control, sizeof(void*));
    PrefetchBytes(&control->GetName(), sizeof(std::string));
    PrefetchBytes(&control->GetControls(), sizeof(Forms::ControlCollection));
}

// The item list.
[[gnu::always_inline]] inline void PrefetchComboBox(const Forms::ComboBox& combo) {
    PrefetchBytes(&combo.GetItems(), sizeof(Forms::ComboBox::ObjectCollection));
}

// Runs a public operation so that running out of memory reaches its caller as the
// System::IOException the operation documents, naming what could not be done.
template <typename Operation>
auto WithEnoughMemory(const char* what, Operation operation) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        throw System::IOException(std::string("Not enough memory to ") + what + ".");
    }
}

// The whole preference file in memory, so that nothing reaches the disk unless all of it does:
// UTF-8 with a byte-order mark, no declaration, four spaces per level.
template <typename List>
std::string WriteDocument(DefaultPropertyContainerSerialization& serializer, const List& list, const std::string& path) {
    try {
        std::ostringstream out(std::ios::out | std::ios::binary);
        XmlWriter writer(out, System::Xml::XmlWriterSettings{.Indent = true,
                                                             .IndentChars = "    ",
                                                             .NewLineChars = "\n",
                                                             .OmitXmlDeclaration = true,
                                                             .WriteByteOrderMark = true});
        serializer.Serialize(writer, list);
        writer.Close();
        return std::move(out).str();
    } catch (const std::bad_alloc&) {
        throw System::IOException("Cannot write \"" + path + "\": not enough memory.");
    } catch (const System::IOException& e) {
        throw System::IOException("Cannot write \"" + path + "\": " + e.Message());
    }
}

}  // namespace

// The index is the serializer's own; its workings are in PreferenceEntryIndex.
class DefaultPropertyContainerSerialization::EntryIndex : public Detail::PreferenceEntryIndex {};

// ----- writing

void DefaultPropertyContainerSerialization::Serialize(XmlWriter& writer, const ControlList& controls) {
    WithEnoughMemory("write the preference document", [&] {
        writer.WriteStartElement("Controls");
        SerializeControls(writer, controls);
        writer.WriteEndElement();
        writer.Flush();
    });
}

void DefaultPropertyContainerSerialization::Serialize(XmlWriter& writer, const ViewList& views) {
    WithEnoughMemory("write the preference document", [&] {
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
    });
}

bool DefaultPropertyContainerSerialization::Serialize(const ControlList& controls, const std::string& className) {
    return WriteFile(GetXmlFileName(className), controls);
}

bool DefaultPropertyContainerSerialization::Serialize(const ViewList& views, const std::string& className) {
    return WriteFile(GetXmlFileName(className), views);
}

template <typename List>
bool DefaultPropertyContainerSerialization::WriteFile(const std::string& path, const List& list) {
    const std::string document = WriteDocument(*this, list, path);
    // A file left where it was found is not replaced by values the user never changed.
    if (m_leftInPlace.BeforeSave(path, document, "Preference file ") == LeftInPlaceFiles::Verdict::Keep) return false;
    AtomicFileWriter::WriteAll(path, document);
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
    // A character XML cannot carry (a control character pasted into a text box) would fail the
    // whole save; the control keeps its entry, stored without such characters.
    std::string stripped;
    for (auto& attribute : attributes) {
        if (System::Xml::XmlText::IsValid(attribute.value)) continue;
        attribute.value = XmlWriter::StripInvalidText(attribute.value);
        stripped += (stripped.empty() ? "\"" : ", \"") + std::string(attribute.name) + "\"";
    }
    if (!stripped.empty())
        Debug::WriteLine("Control " + Quoted(attributes[0].value) + " is stored without the characters XML cannot carry in its " +
                         stripped + ".");
    writer.WriteStartElement("Control");
    for (const auto& attribute : attributes) writer.WriteAttributeString(attribute.name, attribute.value);
    writer.WriteEndElement();
}

// ----- reading

bool DefaultPropertyContainerSerialization::Deserialize(System::Xml::XmlReader& reader, const ControlList& controls) {
    return WithEnoughMemory("read the preference document", [&] {
        EntryIndex entries;
        LoadDocument(reader, entries);
        DeserializeControls(entries, controls);
        return true;
    });
}

bool DefaultPropertyContainerSerialization::Deserialize(System::Xml::XmlReader& reader, const ViewList& views) {
    return WithEnoughMemory("read the preference document", [&] {
        EntryIndex entries;
        LoadDocument(reader, entries);
        DeserializeViews(entries, views);
        return true;
    });
}

bool DefaultPropertyContainerSerialization::Deserialize(const ControlList& controls, const std::string& className) {
    return RestoreFromFile(className, controls, [&](EntryIndex& entries) { DeserializeControls(entries, controls); });
}

bool DefaultPropertyContainerSerialization::Deserialize(const ViewList& views, const std::string& className) {
    return RestoreFromFile(className, views, [&](EntryIndex& entries) { DeserializeViews(entries, views); });
}

void DefaultPropertyContainerSerialization::LoadDocument(System::Xml::XmlReader& reader, EntryIndex& entries) {
    entries.Load(reader.ReadToEnd(System::IO::RegularFileReader::DefaultLimit));
}

template <typename List, typename Restore>
bool DefaultPropertyContainerSerialization::RestoreFromFile(const std::string& className, const List& list,
                                                            Restore restore) {
    std::string path;
    std::optional<LeftInPlaceFiles::Reason> leftInPlace;
    bool restored = false;
    // Whatever memory the file takes is given back before the file is noted below.
    try {
        EntryIndex entries;
        if (LoadPreferenceFile(className, entries, path, leftInPlace)) {
            restore(entries);
            restored = true;
        }
    } catch (const std::bad_alloc&) {
        Debug::WriteLine("Not enough memory to restore the controls of class " + Quoted(className) +
                         " from their preference file; the file is left as it is.");
        leftInPlace = LeftInPlaceFiles::Reason::NotRead;
    }
    if (path.empty()) return restored;
    if (!leftInPlace) {
        m_leftInPlace.Forget(path);
        return restored;
    }
    // The file stays until the controls differ from what they show now.
    std::optional<std::string> documentNow;
    try {
        documentNow = WriteDocument(*this, list, path);
    } catch (const std::exception&) {
        // Without it the next save moves the file aside first, whatever changed.
    }
    m_leftInPlace.Remember(path, *leftInPlace, std::move(documentNow));
    return false;
}

bool DefaultPropertyContainerSerialization::LoadPreferenceFile(const std::string& className, EntryIndex& entries,
                                                                 std::string& path,
                                                                 std::optional<LeftInPlaceFiles::Reason>& leftInPlace) const {
    try {
        path = GetXmlFileName(className);
    } catch (const System::InvalidOperationException& e) {
        // A panel opened without a model has no file to take its values from.
        Debug::WriteLine(e.Message() + " Nothing was restored.");
        return false;
    }
    System::IO::RegularFileContent file = System::IO::RegularFileReader::ReadAll(path);
    using Outcome = System::IO::RegularFileContent::Outcome;
    if (file.outcome == Outcome::Missing) return false;
    // Neither the reading nor the memory is the content's fault: the file stays for the next
    // panel to try.
    const std::string leftAlone = "; the file is left as it is and nothing was restored.";
    if (file.outcome == Outcome::Failed) {
        Debug::WriteLine("Preference file not read: " + file.problem + leftAlone);
        leftInPlace = LeftInPlaceFiles::Reason::NotRead;
        return false;
    }
    try {
        entries.Load(std::move(file));
    } catch (const std::bad_alloc&) {
        // Not the file's fault either.
        Debug::WriteLine("Not enough memory to read preference file " + Quoted(path) + leftAlone);
        leftInPlace = LeftInPlaceFiles::Reason::NotRead;
        return false;
    } catch (const PreferenceFormatException& e) {
        // Keep the file for whoever wants to look at it, out of the way of the next save.
        std::string problem = "Preference file " + Quoted(path) + " is not well-formed XML (" + e.Message() + ")";
        try {
            std::string moved = QuarantineFile(path);
            Debug::WriteLine(problem + "; moved it to " + Quoted(moved) + " and restored nothing.");
        } catch (const System::IOException& io) {
            Debug::WriteLine(problem + " and it could not be moved aside (" + io.Message() + "); restored nothing.");
            leftInPlace = LeftInPlaceFiles::Reason::NotWellFormed;
        }
        return false;
    }
    return true;
}

void DefaultPropertyContainerSerialization::DeserializeControls(EntryIndex& entries, const ControlList& controls) {
    for (size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i]) {
            Debug::WriteLine("Control list entry " + std::to_string(i) + " holds no control; skipped.");
            continue;
        }
        DeserializeControl(entries, *controls[i]);
    }
}

void DefaultPropertyContainerSerialization::DeserializeViews(EntryIndex& entries, const ViewList& views) {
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

void DefaultPropertyContainerSerialization::DeserializeChildren(EntryIndex& entries, Forms::Control& control) {
    // By index and holding each child: restoring a value may run handlers that change the list.
    const auto& children = control.GetControls();
    for (size_t i = 0; i < children.Count(); ++i) {
        // The parts every control needs further ahead; those of a combo box once the vtable
        // pointer that tells it apart has arrived.
        if (i + 2 * kPrefetchDistance < children.Count()) PrefetchControl(children[i + 2 * kPrefetchDistance].get());
        if (i + kPrefetchDistance < children.Count())
            if (const Forms::Control* next = children[i + kPrefetchDistance].get())
                if (KindOf(*next) == Kind::ComboBox) PrefetchComboBox(static_cast<const Forms::ComboBox&>(*next));
        if (std::shared_ptr<Forms::Control> child = children[i]) DeserializeControl(entries, *child);
    }
}

void DefaultPropertyContainerSerialization::DeserializeControl(EntryIndex& entries, Forms::Control& control) {
    const Kind kind = KindOf(control);
    if (ProcessChildren(control, kind)) {
        DeserializeChildren(entries, control);
        return;
    }
    const std::optional<EntryValues> found = entries.Find(control.GetName());
    if (!found) return;

    const EntryValues& stored = *found;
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
            if (combo.GetDropDownStyle() == Forms::ComboBoxStyle::DropDownList && index < 0 && *stored.text)
                Debug::WriteLine("Preference entry of control " + Quoted(control.GetName()) + " has the Text " +
                                 Quoted(stored.text) + ", which is none of the list's items; nothing is selected.");
            break;
        }
        case Kind::CheckBox: {
            if (!stored.checked) return ReportMissing(control, "Checked");
            // Only "True" checks; any other value unchecks, and one that is not "False" is told.
            const bool checked = std::strcmp(stored.checked, "True") == 0;
            if (!checked && std::strcmp(stored.checked, "False") != 0)
                Debug::WriteLine("Preference entry of control " + Quoted(control.GetName()) + " has the Checked " +
                                 Quoted(stored.checked) + ", which is neither \"True\" nor \"False\"; read as unchecked.");
            static_cast<Forms::CheckBox&>(control).SetChecked(checked);
            break;
        }
        case Kind::TreeCombo:
        case Kind::Plain: break;
    }
}

// ----- the steps shared by writing and reading

std::string DefaultPropertyContainerSerialization::GetXmlFileName(const std::string& className) const {
    std::string prefix = PreferencePrefix();
    auto model = QrixPlatformNET::Session::GetInstance().GetActiveVornModel();
    if (!model)
        throw System::InvalidOperationException("No active model: the preference file of class " + Quoted(className) +
                                                " is named after the master unit of the active model.");
    const std::string label = model->GetModelInfo().GetMasterUnit().GetLabel();
    // Both parts come from outside; neither may lead out of the preference folder.
    return prefix + SanitizeFileNamePart(className) + "." + SanitizeFileNamePart(label) + ".pref.xml";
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
    tree.SetText(extension.empty() ? path : RemoveAll(path, extension));
}

}  // namespace Corvane::Olvenor::UI
