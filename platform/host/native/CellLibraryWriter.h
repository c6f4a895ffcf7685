#pragma once

// Writes a file's cells as the text of a cell library; not part of the host's interface.

#include <string>

#include "platform/host/native/HostInternal.h"

namespace zv::detail::celllib {

// What keeps a file from being written as a library.
struct FormatError {
    std::string message;
};

// The text of every cell of `file`; throws FormatError or std::bad_alloc.
std::string format(ZVFile& file);

}  // namespace zv::detail::celllib
