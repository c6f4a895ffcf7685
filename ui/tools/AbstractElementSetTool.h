#pragma once

#include <memory>
#include <string>

#include "platform/host/VornButtonEvent.h"
#include "platform/host/VornElementSetTool.h"
#include "ui/contracts/IModifyTool.h"
#include "ui/persistence/PreferenceFiles.h"
#include "ui/tools/PlacementToolBase.h"

namespace Corvane::Olvenor::UI {

/// Base of an add-in's tool that works on a set of elements. It serves as placement and as modify
/// tool, and keeps its instance's values from one use to the next: Start reads them from the
/// instance preference file of the instance's class and workset, Exit writes them there.
///
/// Where it differs from the placement and modify tool bases:
///   access         the host callbacks and DefinePropertyViews are public
///   constructors   the host base is built without integers; no argument is used
///   OnInstall      shows the container read back through PropertyViewsContainer, then runs the
///                  element-set install step
///   Start          dynamics begin only if WantDynamics(); start event; then LoadPrefs()
///   Exit           SavePrefs(), EndDynamics(), ExitTool(), end event; a failed save still ends
///                  the tool and is rethrown afterwards
///   OnResetButton  closes the container, then Exit(); true
///   OnCleanup      closes the container, then always ends dynamics; saves nothing
class AbstractElementSetTool
    : public PlacementToolBase<VornPlatformNET::VornElementSetTool, Interfaces::IModifyTool> {
public:
    /// The host's install: stores and shows the subclass's container, then the element-set install
    /// step, whose answer is returned.
    bool OnInstall() override;
    /// The subclass's panel for this install, or none for a tool without a panel.
    std::shared_ptr<Interfaces::IPropertyContainer> DefinePropertyViews() override = 0;
    /// The host's reset: closes the container, then Exit(); true. A failed save is rethrown after
    /// the tool ended.
    bool OnResetButton(const VornPlatformNET::VornButtonEvent& ev) override;
    /// The host ends the tool: closes the container if one is held, then ends dynamics; saves
    /// nothing.
    void OnCleanup() override;

    /// "_QRX_HOMEPREFS" + "_QRX_WORKSETNAME" + "." + className + ".Placement.Zelvals.xml". The
    /// home-preferences value is used as a plain prefix; the workset and class names have path
    /// separators and NUL replaced, so the file stays in that folder.
    std::string GetZelPrefFileName(const std::string& className) const;
    /// Applies the values of the instance preference file to the tool's instance: only values
    /// that are writable and primitive (a null one, a value the user cleared, as null), and
    /// only from a file of the instance's class. A value
    /// the instance does not take, or that the file cannot give (a stale kind, a text that no
    /// longer parses, a property the class no longer defines), gets one diagnostic message and
    /// the rest are still applied. Whenever the file existed the container is refreshed. A file
    /// that is no instance file is moved aside under a name of its own (its name + ".corrupt",
    /// ".corrupt.2", ...) with one diagnostic line, and nothing is applied; a file that cannot be
    /// read (not a regular file, larger than 64 MiB, no permission, an I/O error, not enough
    /// memory), or that could not be moved aside, gets one line and stays where it is: SavePrefs
    /// then keeps it while the instance would be saved as it is now, and moves it aside (its
    /// name + ".unread", or ".corrupt" for one that is no instance file, then ".2", ...) before
    /// replacing it once a value changed. Nothing here stops Start. Before Start there is no
    /// instance and nothing to do; the same holds for SavePrefs.
    virtual void LoadPrefs();
    /// Replaces the instance preference file, all at once, with the tool's instance less its
    /// first "GUID" or "Id" value; a file LoadPrefs left where it was is kept or moved aside
    /// first, as said there, with one diagnostic line. Throws System::IOException when the file
    /// cannot be written or such a file cannot be moved aside (System::ArgumentException for an
    /// instance XML cannot carry); an earlier file is then left as it was.
    virtual void SavePrefs();

    /// The host base is built without arguments; the arguments are not used.
    AbstractElementSetTool(int cmdNumber, int cmdName, int prompt);
    /// The host base is built without arguments; `cmdNumber` is not used.
    explicit AbstractElementSetTool(int cmdNumber);
    /// The host base is built without arguments; nothing is taken from `baseTool`.
    explicit AbstractElementSetTool(const std::shared_ptr<AbstractElementSetTool>& baseTool);
    /// A tool with no instance until Start.
    AbstractElementSetTool();

    /// Keeps the instance and the add-in (may be none), has the host install the tool (which shows
    /// the container), begins dynamics if WantDynamics(), raises the start event and applies the
    /// instance preference file (LoadPrefs). Throws System::ArgumentNullException ("baseObject,
    /// cannot proceed with Placement") for no instance, before anything changes.
    void Start(std::shared_ptr<Interfaces::IVornZelInstance> baseObject,
               std::shared_ptr<QrixPlatformNET::AddIn> addIn) override;
    /// Saves the instance (SavePrefs), ends dynamics, has the host exit the tool and raises the end
    /// event; a failed save still ends the tool and is rethrown afterwards.
    void Exit() override;

    /// Raises the end event and nothing else: the tool stays active and nothing is saved.
    virtual void EndPlacementEvent();
    /// The subclass rebuilds its elements from the instance's current values.
    void Rebuild() override = 0;

private:
    // The instance file LoadPrefs had to leave where it was, if any, so that SavePrefs does not
    // replace it with values the user never changed.
    LeftInPlaceFiles m_leftInPlace;
};

}  // namespace Corvane::Olvenor::UI
