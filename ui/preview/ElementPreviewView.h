#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/EditElementHandle.h"
#include "ui/preview/ElementPreviewControl.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace Corvane::Olvenor::UI {

/// A property view previewing one element: a native element handle's descriptor, or a cell
/// found by name in a cell library file or in the active design file. The orientation is a view
/// number (View) or its name (ViewByName): "TOP" 0, "ISOMETRIC" 1, "FRONT" 2, "RIGHT" 3,
/// "BACK" 6, "LEFT" 7; it reaches the preview at the next SetupPreview or UpdatePreview.
///
/// The constructors never fail on a preview that cannot be had: an error is reported through
/// Application::OnThreadException and the title becomes "!!! Error getting preview !!!". A cell
/// that cannot be found leaves the preview as it was, silently.
class ElementPreviewView : public AbstractGroupPanelView {
public:
    /// The cell `cellName` of the library `cellFile` (a path, or a name searched along the
    /// "ZV_CELL" directories), or of the active design file when `cellFile` is empty.
    ElementPreviewView(const std::string& cellFile, const std::string& cellName);
    /// The descriptor of `editElemHandle` (may be none), which stays the handle's.
    explicit ElementPreviewView(VornPlatformNET::EditElementHandle* editElemHandle);
    /// An empty preview titled "Element Preview".
    ElementPreviewView();

    /// Shows the handle's descriptor (none: an empty preview) in the current view, as SetupPreview
    /// does, and asks for a repaint; errors are reported as the constructors report them.
    void UpdatePreview(VornPlatformNET::EditElementHandle* editElemHandle);
    /// Errors of the lookup reach the caller.
    void UpdatePreview(const std::string& cellFile, const std::string& cellName);

    /// The view number the preview is turned into (0, top, unless set).
    virtual std::int32_t GetView() const;
    /// Sets the view number; shown at the next SetupPreview or UpdatePreview.
    virtual void SetView(std::int32_t value);
    /// "" for numbers without a name; names other than the six, compared exactly, are ignored.
    virtual std::string GetViewByName() const;
    /// Sets the view by name ("TOP", "ISOMETRIC", "FRONT", "RIGHT", "BACK", "LEFT"); any other name
    /// leaves the view as it was.
    virtual void SetViewByName(const std::string& value);

    /// The title the view takes when its preview could not be had.
    static constexpr const char* ErrorTitle = "!!! Error getting preview !!!";
    /// The title of a view made without an element.
    static constexpr const char* FixedTitle = "Element Preview";

protected:
    /// Guarded: sizes the control, shows the handle's descriptor, makes the control the inner
    /// control and sets the localized title.
    void SetupPreview(VornPlatformNET::EditElementHandle* editElemHandle);
    /// Finds the cell and shows it; sets neither the inner control nor the title.
    void SetupPreview(const std::string& cellFile, const std::string& cellName);

    /// The preview control the constructors made.
    const std::shared_ptr<ElementPreviewControl>& GetElementPreview() const noexcept { return m_elementPreview; }

private:
    void CreatePreviewControl(int width, int height);
    /// Runs `steps`; an error is reported and turns the title into the error title.
    template <typename Steps>
    void Guarded(Steps&& steps);

    std::shared_ptr<ElementPreviewControl> m_elementPreview;
    std::int32_t m_view = 0;
};

}  // namespace Corvane::Olvenor::UI
