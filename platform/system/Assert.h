#pragma once

// OLV_ASSERT(condition) checks an invariant the code relies on, never input: bad input is
// reported through the layer's error contract (docs/errors.md). The check is compiled in where
// OLV_ASSERTIONS is on (the dev and sanitize presets) and stops the program with the condition
// and its place; elsewhere the condition is not evaluated.

namespace System::Detail {

[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line) noexcept;

}  // namespace System::Detail

#if defined(OLV_ASSERTIONS) && OLV_ASSERTIONS
#define OLV_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::System::Detail::AssertionFailed(#condition, __FILE__, __LINE__))
#else
#define OLV_ASSERT(condition) static_cast<void>(sizeof(condition))
#endif
