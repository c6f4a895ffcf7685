/*
 * Walks a control tree depth first and appends to one string that every level shares, so a
 * control's line precedes those of its children. Names and texts pass through the escaper on the
 * way, which keeps a line break inside them from splitting an entry.
 */
#include "platform/forms/ControlTreeDump.h"

#include "platform/forms/ToolStrip.h"

namespace System::Windows::Forms {

namespace {

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            // The backslash is doubled so that a typed backslash followed by n stays distinct from
            // an escaped line break.
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c; break;
        }
    }
    return out;
}

void Dump(const Control& control, int depth, std::string& out) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    const auto b = control.GetBounds();
    out += indent + control.GetTypeFullName() + " name=\"" + Escape(control.GetName()) + "\" text=\"" +
           Escape(control.GetText()) + "\" bounds=(" + std::to_string(b.X) + "," + std::to_string(b.Y) + "," +
           std::to_string(b.Width) + "," + std::to_string(b.Height) + ") dock=" + ToString(control.GetDock()) +
           "\n";
    // Items come before child controls; at depth 1 their lines start with four spaces, two of them
    // from indent.
    if (const auto* strip = dynamic_cast<const ToolStrip*>(&control)) {
        for (const auto& item : strip->GetItems())
            out += indent + "  item " + item->GetTypeFullName() + " name=\"" + Escape(item->GetName()) +
                   "\" text=\"" + Escape(item->GetText()) + "\"\n";
    }
    for (const auto& child : control.GetControls()) Dump(*child, depth + 1, out);
}

}  // namespace

std::string DumpControlTree(const Control& root) {
    std::string out;
    Dump(root, 0, out);
    return out;
}

}  // namespace System::Windows::Forms
