#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/DropDownKeys.h"
#include "platform/forms/PopupListBox.h"
#include "platform/forms/TextEditor.h"

namespace System::Windows::Forms {

/// A drop-down list with an editable text. Items are plain texts or objects shown through their
/// ToString(). The text and the selection follow each other: selecting an item shows its text,
/// and setting a text equal to a plain item selects that item.
///
/// The user opens the list with a click on the arrow (anywhere on a DropDownList), F4 or
/// Alt+Down; it is drawn over the window below the box (above it when there is no room below).
/// While it is open the arrows, Page Up/Down and the wheel move its highlight, a click on an item
/// or Enter chooses, Escape or a click elsewhere closes it without a change. While it is closed
/// Up and Down (and the wheel, with the focus) choose the previous or next item at once. An
/// editable box (DropDown) takes typing as a text box does; the typed text selects the plain item
/// it equals. A DropDownList jumps to the next item starting with a typed character.
class ComboBox : public Control {
public:
    /// The items of a combo box, in the order shown: plain texts and objects (shown by their
    /// ToString()). An index out of range throws ArgumentOutOfRangeException.
    class ObjectCollection : public virtual System::Object {
    public:
        /// An empty collection owned by a combo box, whose selection and list follow its changes.
        explicit ObjectCollection(ComboBox& owner) : m_owner(owner) {}
        ObjectCollection(const ObjectCollection&) = delete;
        ObjectCollection& operator=(const ObjectCollection&) = delete;

        ///@{
        /// Returns the new item's index.
        int Add(std::string text);
        int Add(std::shared_ptr<System::Object> item);
        ///@}
        /// How many items there are; Empty is Count() == 0.
        ///@{
        size_t Count() const { return m_items.size(); }
        bool Empty() const { return m_items.empty(); }
        ///@}
        /// Text shown for the item: the plain text, or the object's ToString() ("" for null).
        std::string GetItemText(size_t index) const;
        /// True for an item added as plain text, false for an object item.
        bool IsTextItem(size_t index) const;
        /// The object item, or null for a plain text item.
        std::shared_ptr<System::Object> GetItem(size_t index) const;
        /// True only when a plain-text item equals the text; object items never match.
        bool ContainsText(const std::string& text) const;
        /// Index of the first plain-text item equal to the text, or -1.
        int IndexOfText(const std::string& text) const;
        /// Removes every item; the selection becomes -1 and the text stays.
        void Clear();
        /// Removes one item; the selection follows its item, or becomes -1 when it was removed.
        void RemoveAt(size_t index);

    private:
        struct Item {
            std::string text;
            std::shared_ptr<System::Object> object;
            bool isText = true;
        };
        void CheckIndex(size_t index) const;

        ComboBox& m_owner;
        std::vector<Item> m_items;
    };

    /// Rows the open list shows at most before it scrolls.
    static constexpr int kMaxDropDownItems = 8;
    /// Width in pixels of the arrow strip at the right.
    static constexpr int kButtonWidth = 17;

    ComboBox();
    using Control::Select;

    ///@{
    /// How the box takes input: DropDown (the default) lets the user type any text, DropDownList
    /// only chooses among the items. A change repaints the box.
    ComboBoxStyle GetDropDownStyle() const { return m_style; }
    void SetDropDownStyle(ComboBoxStyle style);
    ///@}
    ///@{
    /// Whether the list is open; opening needs the box shown in a window.
    bool GetDroppedDown() const;
    void SetDroppedDown(bool droppedDown);
    ///@}
    /// The open list (null while closed).
    std::shared_ptr<PopupListBox> GetDropDownList() const;
    /// The arrow's strip, and where the text is, in the control's coordinates.
    ///@{
    System::Drawing::Rectangle GetButtonRectangle() const;
    System::Drawing::Rectangle GetTextRectangle() const;
    ///@}

    ///@{
    /// The box's items; changes to them update the selection and the open list.
    ObjectCollection& GetItems() { return m_items; }
    const ObjectCollection& GetItems() const { return m_items; }
    ///@}

    /// The index of the chosen item, -1 when none is (the default). A change raises
    /// SelectedIndexChanged and shows the item's text.
    ///@{
    int GetSelectedIndex() const { return m_selectedIndex; }
    /// -1 clears the selection and the text; an index below -1 or not below Count() throws
    /// ArgumentOutOfRangeException("SelectedIndex").
    virtual void SetSelectedIndex(int index);
    ///@}
    /// Selects the first plain item equal to the text if there is one; otherwise clears the
    /// selection and keeps the text, but a drop-down list (DropDownList) ignores a text that is
    /// none of its items (the empty text still clears it).
    void SetText(std::string text) override;

    ///@{
    /// SelectedIndexChanged: raised each time SelectedIndex changes, by the user or by a call (also
    /// when a change of the items moves or clears it).
    virtual void AddSelectedIndexChanged(const EventHandler& h) { m_selectedIndexChanged.Add(h); }
    virtual void RemoveSelectedIndexChanged(const EventHandler& h) { m_selectedIndexChanged.Remove(h); }
    ///@}

    void PaintSelf(cairo_t* cr) override;

protected:
    /// Raises SelectedIndexChanged; overrides call the base to keep the event.
    virtual void OnSelectedIndexChanged(const System::EventArgs& e) { m_selectedIndexChanged.Raise(this, e); }
    void OnMouseDown(const MouseEventArgs& e) override;
    void OnMouseMove(const MouseEventArgs& e) override;
    void OnMouseLeave(const System::EventArgs& e) override;
    void OnMouseDoubleClick(const MouseEventArgs& e) override;
    void OnMouseWheel(const MouseEventArgs& e) override;
    void OnKeyDown(KeyEventArgs& e) override;
    void OnKeyPress(KeyPressEventArgs& e) override;
    void OnResize(const System::EventArgs& e) override;
    void Select(bool directed, bool forward) override;

private:
    friend class ObjectCollection;
    void ChangeSelection(int index, bool updateText);
    void SetTextOnly(std::string text);
    void ItemsChanged();
    bool Editable() const { return m_style == ComboBoxStyle::DropDown; }
    void OpenList();
    void ChooseHighlighted();
    void OnListItemChosen(System::Object* sender, const System::EventArgs& e);
    void ApplyEdit(const std::string& text);
    void SelectByStep(int step);
    void CarryOut(const DropDownKeys::Request& request);
    int TextX(const MouseEventArgs& e) const;

    ObjectCollection m_items{*this};
    int m_selectedIndex = -1;
    ComboBoxStyle m_style = ComboBoxStyle::DropDown;
    std::shared_ptr<PopupListBox> m_list;
    TextEditor m_editor;
    bool m_buttonHot = false;
    bool m_applyingEdit = false;
    System::Event<const System::EventArgs&> m_selectedIndexChanged{SyncRoot()};
};

}  // namespace System::Windows::Forms
