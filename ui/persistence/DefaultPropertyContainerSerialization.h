#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/XmlReader.h"
#include "platform/system/XmlWriter.h"
#include "ui/contracts/IPropertyContainerSerialization.h"
#include "ui/contracts/IPropertyView.h"
#include "ui/persistence/PreferenceFiles.h"

namespace Corvane::Olvenor::UI {

/// Stores what the user last entered in a panel's controls in a preference file per data class
/// and master unit, and puts it back when a panel of that class opens again:
///   "_QRX_HOMEPREFS" value + class name + "." + master-unit label + ".pref.xml"
/// Named leaf controls are stored (containers are descended into, a tree combo counts as one
/// control); on reading each control finds its entry by its name alone.
///
/// Reading never stops a panel from opening and never loses the user's file: a file that is not
/// well-formed XML is moved aside under a name of its own (`<file>.corrupt`, `<file>.corrupt.2`, ...)
/// and nothing is restored; a file that cannot be read (not a regular file, larger than 64 MiB,
/// no permission, an I/O error, not enough memory) is left where it is and nothing is restored,
/// and so is a file that could not be moved aside; a later save of the serializer keeps such a
/// file while the controls would be stored as they were then, and moves it aside (`<file>.unread`,
/// `<file>.unread.2`, ..., or `.corrupt` for one not well-formed) before replacing it once they
/// differ, with one line saying so;
/// an entry that lacks a value or holds a bad one is applied as far as it goes; each such case
/// writes one line to the debug channel. Writing replaces the file atomically
/// (System::IO::AtomicFileWriter), so a failed save leaves the previous file as it was.
class DefaultPropertyContainerSerialization : public virtual Interfaces::IPropertyContainerSerialization {
public:
    /// The controls to store or restore.
    using ControlList = Interfaces::ControlList;
    /// The views whose inner controls are stored or restored.
    using ViewList = std::vector<std::shared_ptr<Interfaces::IPropertyView>>;

    /// A serializer; between calls it holds only the files it had to leave in place.
    DefaultPropertyContainerSerialization() = default;
    DefaultPropertyContainerSerialization(const DefaultPropertyContainerSerialization&) = delete;
    DefaultPropertyContainerSerialization& operator=(const DefaultPropertyContainerSerialization&) = delete;

    /// Writes the "Controls" element for the controls and flushes the writer, which stays open.
    /// A value holding characters XML cannot carry is stored without them, with a line on the
    /// debug channel naming the control. Throws System::IOException when the writer's stream
    /// fails or memory runs short.
    void Serialize(System::Xml::XmlWriter& writer, const ControlList& controls);
    /// The same for the inner controls of those views that are group panel views.
    void Serialize(System::Xml::XmlWriter& writer, const ViewList& views);
    /// Writes the preference file; true when written, false when a file left in place is kept
    /// (see above). Throws System::IOException when the file cannot be written (a read-only
    /// file is refused and left as it is) or a file left in place cannot be moved aside, and
    /// System::InvalidOperationException when no model is active.
    [[nodiscard]] bool Serialize(const ControlList& controls, const std::string& className) override;
    /// Writes the preference file for the inner controls of those views that are group panel views;
    /// fails as the control-list overload does.
    [[nodiscard]] virtual bool Serialize(const ViewList& views, const std::string& className);

    /// Reads the whole document from the reader and restores the controls. The result is always
    /// true and says nothing: failure is thrown, PreferenceFormatException when the document is
    /// not well-formed, and System::IOException when the reader fails, the document is larger
    /// than 64 MiB or memory runs short.
    bool Deserialize(System::Xml::XmlReader& reader, const ControlList& controls);
    /// The same for the views' inner controls; a view that is not a group panel view throws
    /// System::InvalidCastException (views before it are restored).
    bool Deserialize(System::Xml::XmlReader& reader, const ViewList& views);
    /// Restores from the preference file. False when nothing was restored: there is no such
    /// file, no active model, the file cannot be read, or it is not well-formed (it is then moved
    /// aside); otherwise true. Throws nothing of its own (only what a control's own handlers throw).
    [[nodiscard]] bool Deserialize(const ControlList& controls, const std::string& className) override;
    /// The same for the views' inner controls; a view that is not a group panel view throws
    /// System::InvalidCastException (views before it are restored).
    [[nodiscard]] virtual bool Deserialize(const ViewList& views, const std::string& className);

private:
    class EntryIndex;
    /// How a control is stored, decided by its exact full type name.
    enum class Kind { Plain, ComboBox, CheckBox, TreeCombo };

    static Kind KindOf(const System::Windows::Forms::Control& control);
    std::string GetXmlFileName(const std::string& className) const;
    static bool ProcessChildren(const System::Windows::Forms::Control& control, Kind kind);
    std::string GetControlSelectedValue(const System::Windows::Forms::Control& control, Kind kind) const;
    void SetControlSelectedValue(System::Windows::Forms::Control& control, Kind kind, std::string value) const;

    void SerializeControls(System::Xml::XmlWriter& writer, const ControlList& controls);
    void SerializeChildren(System::Xml::XmlWriter& writer, const System::Windows::Forms::Control& control);
    void SerializeControl(System::Xml::XmlWriter& writer, const System::Windows::Forms::Control& control);
    void DeserializeControls(EntryIndex& entries, const ControlList& controls);
    void DeserializeViews(EntryIndex& entries, const ViewList& views);
    void DeserializeChildren(EntryIndex& entries, System::Windows::Forms::Control& control);
    void DeserializeControl(EntryIndex& entries, System::Windows::Forms::Control& control);

    /// Loads the preference file, named in `path`; false when there is none, it cannot be read
    /// or it is not well-formed (it is then moved aside), with `leftInPlace` saying why a file
    /// that is there was left where it is.
    [[nodiscard]] bool LoadPreferenceFile(const std::string& className, EntryIndex& entries, std::string& path,
                            std::optional<LeftInPlaceFiles::Reason>& leftInPlace) const;
    template <typename List, typename Restore>
    [[nodiscard]] bool RestoreFromFile(const std::string& className, const List& list, Restore restore);
    template <typename List>
    [[nodiscard]] bool WriteFile(const std::string& path, const List& list);
    static void LoadDocument(System::Xml::XmlReader& reader, EntryIndex& entries);

    /// The files restoring had to leave where they were, kept from being replaced by values the
    /// user never changed.
    LeftInPlaceFiles m_leftInPlace;
};

}  // namespace Corvane::Olvenor::UI
