/*
 * Checks that a type reports its C++ qualified name with dots for "::", even when asked through a
 * base reference, and that exceptions hand back their text.
 */
#include <gtest/gtest.h>

#include "platform/system/Exception.h"
#include "platform/system/Object.h"

namespace Corvane::Sample {
class AddInPanel : public virtual System::Object {};
template <class T>
class Holder : public virtual System::Object {};
}  // namespace Corvane::Sample

namespace {
// The unnamed namespace is not to show in the reported name, which is plain "LocalThing".
class LocalThing : public virtual System::Object {};
}  // namespace

TEST(Object, TypeFullNameIsNamespaceQualifiedWithDots) {
    Corvane::Sample::AddInPanel panel;
    System::Object& asObject = panel;
    EXPECT_EQ(asObject.GetTypeFullName(), "Corvane.Sample.AddInPanel");
    EXPECT_EQ(System::Object().GetTypeFullName(), "System.Object");
    EXPECT_EQ(LocalThing().GetTypeFullName(), "LocalThing");
    EXPECT_EQ(Corvane::Sample::Holder<int>().GetTypeFullName(), "Corvane.Sample.Holder<int>");
}

TEST(Exceptions, CarryTheirTextsAndParameterNames) {
    System::ArgumentNullException e("baseObject, cannot proceed with Placement");
    EXPECT_EQ(e.ParamName(), "baseObject, cannot proceed with Placement");
    System::NullReferenceException n("ClassName");
    EXPECT_EQ(n.Message(), "ClassName");
    // Message(), what() and what() through std::exception must all agree.
    EXPECT_STREQ(n.what(), "ClassName");
    const std::exception& asStd = n;
    EXPECT_STREQ(asStd.what(), "ClassName");
}
