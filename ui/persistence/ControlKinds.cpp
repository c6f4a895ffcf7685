// The table of control kinds the serializer stores in a way of their own.
#include "ui/persistence/DefaultPropertyContainerSerialization.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <typeinfo>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/groupcontrols/ComboBoxTree.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using ::Corvane::UI::Controls::WinForms::ComboBoxTree;

namespace {

constexpr std::string_view kComboBoxTypeName = "System.Windows.Forms.ComboBox";
constexpr std::string_view kWorkingUnitsComboBoxTypeName = "Corvane.Girdwell.UI.WorkingUnitsComboBox";
constexpr std::string_view kComboBoxTreeTypeName = "Corvane.UI.Controls.WinForms.ComboBoxTree";
constexpr std::string_view kCheckBoxTypeName = "System.Windows.Forms.CheckBox";

}  // namespace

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
    if (name == kComboBoxTreeTypeName && dynamic_cast<const ComboBoxTree*>(&control))
        kind = Kind::TreeCombo;
    else if ((name == kComboBoxTypeName || name == kWorkingUnitsComboBoxTypeName) &&
             dynamic_cast<const Forms::ComboBox*>(&control))
        kind = Kind::ComboBox;
    else if (name == kCheckBoxTypeName && dynamic_cast<const Forms::CheckBox*>(&control))
        kind = Kind::CheckBox;
    cache[next] = {type, kind};
    next = (next + 1) % cache.size();
    return kind;
}

}  // namespace Corvane::Olvenor::UI
