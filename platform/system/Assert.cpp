#include "platform/system/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace System::Detail {

void AssertionFailed(const char* condition, const char* file, int line) noexcept {
    std::fprintf(stderr, "%s:%d: invariant does not hold: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace System::Detail
