#pragma once

#include <string>

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

/// One line per control, children indented by two spaces under their parent:
///   <TypeFullName> name="<name>" text="<text>" bounds=(x,y,w,h) dock=<Dock>
/// A tool strip lists its items one level deeper as
///   item <TypeFullName> name="<name>" text="<text>"
/// In names and texts, '\' '"' and line breaks are escaped as \\ \" \n.
std::string DumpControlTree(const Control& root);

}  // namespace System::Windows::Forms
