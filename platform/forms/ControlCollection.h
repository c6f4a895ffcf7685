#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/Object.h"

namespace System::Windows::Forms {

class Control;

/// The ordered children of a control. Index 0 is the front of the z-order.
class ControlCollection : public virtual System::Object {
public:
    /// The children, as held.
    using Items = std::vector<std::shared_ptr<Control>>;

    /// The (empty) children of `owner`; a collection belongs to its control and is not copied.
    explicit ControlCollection(Control& owner) : m_owner(owner) {}
    ControlCollection(const ControlCollection&) = delete;
    ControlCollection& operator=(const ControlCollection&) = delete;

    /// Appends the control, taking it from its former parent first. Adding a control that is
    /// already a child moves it to the end.
    void Add(std::shared_ptr<Control> control);
    /// Removes the control if it is a child; otherwise does nothing.
    void Remove(Control* control);
    /// RemoveAt removes the child at an index (one out of range throws
    /// ArgumentOutOfRangeException); Clear removes every child. A removed child has no parent
    /// afterwards.
    ///@{
    void RemoveAt(size_t index);
    void Clear();
    ///@}

    /// How many children there are, and the child at an index (one out of range throws
    /// ArgumentOutOfRangeException).
    ///@{
    size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const std::shared_ptr<Control>& operator[](size_t index) const;
    ///@}
    /// -1 when the control is not a child.
    int IndexOf(const Control* control) const;
    /// Whether the control is a child (not a deeper descendant).
    bool Contains(const Control* control) const { return IndexOf(control) >= 0; }
    /// First child with the name, searched depth-first when searchAllChildren; null when none.
    std::shared_ptr<Control> Find(const std::string& name, bool searchAllChildren = false) const;
    /// Moves a child to another index (its z-order position).
    void SetChildIndex(Control* control, size_t index);

    /// Iteration in child order; the collection must not change meanwhile (see ToVector).
    ///@{
    Items::const_iterator begin() const { return m_items.begin(); }
    Items::const_iterator end() const { return m_items.end(); }
    ///@}
    /// A copy to iterate over while the collection may change.
    Items ToVector() const { return m_items; }

    /// The control whose children these are.
    Control& Owner() const { return m_owner; }

private:
    friend class Control;
    std::shared_ptr<Control> Detach(size_t index);

    Control& m_owner;
    Items m_items;
};

}  // namespace System::Windows::Forms
