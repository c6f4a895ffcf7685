/*
 * Keeps the list of an owner's children in step with each child's parent pointer. Additions detach
 * the control from its former parent before it joins this list. RemoveAt, which Remove and Clear
 * go through, and Add's transfer share Detach, which unlinks the child and tells the window and
 * owner. Only RemoveAt then raises OnParentChanged itself; Add leaves the parent change to
 * SetParent.
 */
#include "platform/forms/ControlCollection.h"

#include <algorithm>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/system/Exception.h"

namespace System::Windows::Forms {

void ControlCollection::Add(std::shared_ptr<Control> control) {
    if (!control) throw System::ArgumentNullException("value");
    if (dynamic_cast<Form*>(control.get()))
        throw System::ArgumentException("Top-level control cannot be added to a control.", "value");
    // Starts at the owner itself, so adding a control to its own collection fails, as does adding
    // it below any of its descendants.
    for (const Control* p = &m_owner; p; p = p->m_parent) {
        if (p == control.get())
            throw System::ArgumentException(
                "A circular control reference has been made. A control cannot be owned by or parented to "
                "itself.",
                "value");
    }
    if (control->m_parent == &m_owner) {
        // Already a child, so the list holds at least one item and size() - 1 cannot wrap.
        SetChildIndex(control.get(), m_items.size() - 1);
        return;
    }
    if (Control* old = control->m_parent) {
        int index = old->m_controls.IndexOf(control.get());
        if (index >= 0) old->m_controls.Detach(static_cast<size_t>(index));
    }
    m_items.push_back(control);
    control->SetParent(&m_owner);
    m_owner.OnControlAdded(*control);
}

// Callers must pass a valid index; it is not checked here.
std::shared_ptr<Control> ControlCollection::Detach(size_t index) {
    // This copy keeps the control alive after the erase drops the list's reference.
    std::shared_ptr<Control> control = m_items[index];
    Form* window = m_owner.FindForm();
    if (window && control->m_visible) {
        const int b = m_owner.GetBorderWidth();
        const auto r = control->m_bounds;
        // Bounds are measured inside the owner's border: X = 10 with a border of 2 is damaged from
        // 12.
        m_owner.DamageArea({r.X + b, r.Y + b, r.Width, r.Height});
    }
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    control->m_parent = nullptr;
    if (window) window->ControlRemoved(*control);
    m_owner.OnControlRemoved(*control);
    return control;
}

void ControlCollection::Remove(Control* control) {
    int index = IndexOf(control);
    if (index < 0) return;
    RemoveAt(static_cast<size_t>(index));
}

void ControlCollection::RemoveAt(size_t index) {
    if (index >= m_items.size())
        throw System::ArgumentOutOfRangeException("index", "Index was out of range.");
    std::shared_ptr<Control> removed = Detach(index);
    removed->OnParentChanged(System::EventArgs::Empty());
}

void ControlCollection::Clear() {
    while (!m_items.empty()) RemoveAt(m_items.size() - 1);
}

const std::shared_ptr<Control>& ControlCollection::operator[](size_t index) const {
    if (index >= m_items.size())
        throw System::ArgumentOutOfRangeException("index", "Index was out of range.");
    return m_items[index];
}

int ControlCollection::IndexOf(const Control* control) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == control) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<Control> ControlCollection::Find(const std::string& name, bool searchAllChildren) const {
    // This whole level is checked before descending, so a later direct child wins over a match
    // nested in an earlier one.
    for (const auto& c : m_items)
        if (c->GetName() == name) return c;
    if (searchAllChildren) {
        for (const auto& c : m_items)
            if (auto found = c->GetControls().Find(name, true)) return found;
    }
    return nullptr;
}

void ControlCollection::SetChildIndex(Control* control, size_t index) {
    int from = IndexOf(control);
    if (from < 0) throw System::ArgumentException("The control is not a child of this control.", "control");
    index = std::min(index, m_items.size() - 1);
    if (static_cast<size_t>(from) == index) return;
    auto item = m_items[static_cast<size_t>(from)];
    m_items.erase(m_items.begin() + from);
    // The index counts after the removal: moving A to 2 in [A, B, C] leaves [B, C], then gives [B,
    // C, A].
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    // In front or behind others now: its area shows differently.
    control->Invalidate();
    m_owner.ChildLayoutInputChanged(*control);
}

}  // namespace System::Windows::Forms
