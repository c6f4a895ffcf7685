#pragma once

#include <cstddef>
#include <span>

namespace Corvane::Olvenor::UI::Detail {

/// One resource file compiled into the library.
struct EmbeddedResource {
    const char* setName;
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

/// Every embedded resource, grouped by set; the table is generated at build time.
std::span<const EmbeddedResource> EmbeddedResources();

}  // namespace Corvane::Olvenor::UI::Detail
