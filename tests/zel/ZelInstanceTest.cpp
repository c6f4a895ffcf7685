#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/system/Exception.h"
#include "tests/zel/TestSchema.h"

namespace {

using namespace Corvane::ZelObjects;
using ZelTest::TestSchema;

// In a row, changed must be non-null and of the property's own kind, and otherKind must hold a
// different variant alternative, or the refusal check has nothing to refuse.
struct KindCase {
    const char* access;
    ZelValueKind kind;
    ZelValue initial;
    ZelValue changed;
    ZelValue otherKind;
    bool primitive;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of KindCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.access; }

// Kinds are matched exactly, without conversion: Count refuses 3.0 although it is whole, Width
// refuses the integer 0, and Mirror refuses the text "true". Note starts as null and changes to
// "", which shows that an empty string is a value and not null.
const KindCase kKindCases[] = {
    {"Label", ZelValueKind::String, std::string("B-1"), std::string("B-2"), std::int32_t{1}, true},
    {"Count", ZelValueKind::Integer, std::int32_t{3}, std::int32_t{-7}, 3.0, true},
    {"Width", ZelValueKind::Double, 0.25, 1e-300, std::int32_t{0}, true},
    {"Mirror", ZelValueKind::Boolean, false, true, std::string("true"), true},
    {"Origin", ZelValueKind::Point, ZelPoint{1, 2, 3}, ZelPoint{-1, 0.5, 1e9}, 1.0, false},
    {"Note", ZelValueKind::String, ZelValue{}, std::string(""), false, true},
};

class ValueKinds : public testing::TestWithParam<KindCase> {
protected:
    // Must stay declared before beam, whose initializer calls it.
    TestSchema model;
    std::shared_ptr<ZelInstance> beam = model.NewBeam();
};

TEST_P(ValueKinds, StartAtDefaultTakeTheirKindAndRefuseOthers) {
    const KindCase& c = GetParam();
    const auto value = beam->GetPropertyValue(c.access);
    EXPECT_EQ(value->GetAccessString(), c.access);
    EXPECT_EQ(value->GetInstance(), beam.get());
    EXPECT_EQ(value->IsPrimitive(), c.primitive);
    EXPECT_FALSE(value->IsReadOnly());
    EXPECT_EQ(value->GetNativeValue(), c.initial);
    // Alternative 0 of the variant is the empty one, which stands for null.
    EXPECT_EQ(value->IsNull(), c.initial.index() == 0);

    value->SetNativeValue(c.changed);
    EXPECT_EQ(value->GetNativeValue(), c.changed);
    EXPECT_FALSE(value->IsNull());

    // The message is checked as well as the type: it has to name the property and the kind it
    // takes, such as "Double values" for Width.
    try {
        value->SetNativeValue(c.otherKind);
        FAIL() << "a value of another kind was taken";
    } catch (const System::ArgumentException& e) {
        EXPECT_NE(e.Message().find(c.access), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find(std::string(ZelValueKindName(c.kind)) + " values"), std::string::npos)
            << e.Message();
    }
    EXPECT_EQ(value->GetNativeValue(), c.changed);

    // Null fits every kind in the table, so clearing a value is not a kind error.
    value->SetNativeValue(ZelValue{});
    EXPECT_TRUE(value->IsNull());
}

// The access string becomes the test's name suffix. gtest needs these to be unique and free of
// punctuation, so a second row for the same property would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(EveryKind, ValueKinds, testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.access); });

class ZelInstanceTest : public testing::Test {
protected:
    struct Seen {
        System::Object* sender;
        std::shared_ptr<IZelPropertyValue> value;
        // Copied inside the handler, because the shared value would later show its newest state
        // and could not prove that storing came before the event.
        ZelValue nativeAtRaise;
    };

    // The handler captures the fixture, so the instance listened to must not raise events after
    // the fixture is gone.
    void Listen(const std::shared_ptr<ZelInstance>& instance) {
        instance->AddZelPropertyValueChanged(ZelPropertyValueChangedHandler::FromCallable(
            [this](System::Object* sender, const ZelPropertyValueChangedEventArgs& e) {
                seen.push_back({sender, e.GetPropertyValue(), e.GetPropertyValue()->GetNativeValue()});
            }));
    }

    TestSchema model;
    std::shared_ptr<ZelInstance> beam = model.NewBeam();
    std::vector<Seen> seen;
};

TEST_F(ZelInstanceTest, ValuesFollowTheClassOrder) {
    std::vector<std::string> access;
    for (const auto& value : beam->GetPropertyValues()) access.push_back(value->GetAccessString());
    EXPECT_EQ(access,
              (std::vector<std::string>{"GUID", "Label", "Count", "Width", "Mirror", "Origin", "Note"}));
    EXPECT_EQ(beam->GetClassDefinition()->GetName(), "Beam");
    EXPECT_EQ(beam->GetClassDefinition()->GetSchema()->GetName(), "Structural");
}

TEST_F(ZelInstanceTest, ChangeRaisesTheEventWithInstanceAndValueAfterStoring) {
    Listen(beam);
    const auto width = beam->GetPropertyValue("Width");
    width->SetNativeValue(2.5);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].sender, static_cast<System::Object*>(beam.get()));
    EXPECT_EQ(seen[0].value, width);
    EXPECT_EQ(seen[0].nativeAtRaise, ZelValue(2.5));

    // Note goes from null to "x" and back to null. Both steps are changes, which brings the count
    // from 1 to 3.
    beam->SetValue("Note", std::string("x"));
    beam->SetValue("Note", ZelValue{});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].value->GetAccessString(), "Note");
    EXPECT_EQ(seen[2].nativeAtRaise, ZelValue{});
}

TEST_F(ZelInstanceTest, EqualValueIsNoChange) {
    Listen(beam);
    beam->SetValue("Width", 0.25);
    beam->SetValue("Note", ZelValue{});
    beam->SetValue("Origin", ZelPoint{1, 2, 3});
    // The first NaN replaces 0.25 and raises the event. The second is equal to the stored one
    // here, although NaN == NaN is false for plain doubles.
    beam->SetValue("Width", std::nan(""));
    beam->SetValue("Width", std::nan(""));
    EXPECT_EQ(seen.size(), 1u);  // only the first NaN
}

TEST_F(ZelInstanceTest, RefusedValuesSayWhyAndChangeNothing) {
    Listen(beam);
    const auto guid = beam->GetPropertyValue("GUID");
    EXPECT_TRUE(guid->IsReadOnly());
    try {
        guid->SetNativeValue(std::string("other"));
        FAIL();
    } catch (const System::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Property 'GUID' is read-only.");
    }
    // Read-only also rules out null, which a writable value would accept.
    EXPECT_THROW(guid->SetNativeValue(ZelValue{}), System::ArgumentException);
    EXPECT_EQ(beam->GetString("GUID"), "beam-0001");
    EXPECT_TRUE(seen.empty());
}

TEST_F(ZelInstanceTest, LookupByAccessString) {
    // Find returns null for an unknown name, while GetPropertyValue and SetValue throw.
    EXPECT_EQ(beam->FindPropertyValue("Depth"), nullptr);
    EXPECT_EQ(beam->FindPropertyValue("width"), nullptr);  // case-sensitive
    try {
        beam->GetPropertyValue("Depth");
        FAIL();
    } catch (const System::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Property 'Depth' is not defined in class 'Beam'.");
    }
    EXPECT_THROW(beam->SetValue("Depth", 1.0), System::ArgumentException);
}

TEST_F(ZelInstanceTest, TypedGettersRefuseNullAndOtherKinds) {
    EXPECT_EQ(beam->GetInteger("Count"), 3);
    EXPECT_EQ(beam->GetDouble("Width"), 0.25);
    EXPECT_FALSE(beam->GetBoolean("Mirror"));
    EXPECT_EQ(beam->GetPoint("Origin"), (ZelPoint{1, 2, 3}));
    // Note holds null, so there is no string to return; the next line shows that an integer is not
    // widened to double.
    EXPECT_THROW(beam->GetString("Note"), System::InvalidCastException);
    EXPECT_THROW(beam->GetDouble("Count"), System::InvalidCastException);
}

TEST_F(ZelInstanceTest, CloneIsIndependentAndHasNoSubscribers) {
    // These changes come before Clone, so a copy built from the class defaults would fail: it
    // would have Label "B-1" and a Note. Listening starts after them, so seen is still empty, but
    // before Clone, so a copied subscription would show up.
    beam->SetValue("Label", std::string("changed"));
    beam->RemoveValue(beam->GetPropertyValue("Note"));
    Listen(beam);
    const auto copy = std::dynamic_pointer_cast<ZelInstance>(beam->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetClassDefinition(), beam->GetClassDefinition());
    EXPECT_EQ(copy->GetString("Label"), "changed");
    EXPECT_EQ(copy->FindPropertyValue("Note"), nullptr);
    EXPECT_NE(copy->GetPropertyValue("Label"), beam->GetPropertyValue("Label"));
    EXPECT_EQ(copy->GetPropertyValue("Label")->GetInstance(), copy.get());

    copy->SetValue("Label", std::string("in copy"));
    copy->SetValue("Origin", ZelPoint{9, 9, 9});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(beam->GetString("Label"), "changed");
    EXPECT_EQ(beam->GetPoint("Origin"), (ZelPoint{1, 2, 3}));
    beam->SetValue("Count", 10);
    EXPECT_EQ(copy->GetInteger("Count"), 3);
    EXPECT_EQ(seen.size(), 1u);
}

// An instance of many properties finds each by its access string as one of few does, also after
// values before it were removed.
TEST_F(ZelInstanceTest, ALargeInstanceFindsEveryValueByItsAccessString) {
    TestSchema wide;
    auto cls = wide.schema->CreateClass("Wide");
    for (int i = 0; i < 40; ++i) cls->AddProperty("P" + std::to_string(i), ZelValueKind::Integer, false, std::int32_t{i});
    const auto instance = cls->CreateInstance();
    auto expectFound = [&](const std::vector<int>& present) {
        for (int i : present) {
            const auto value = instance->FindPropertyValue("P" + std::to_string(i));
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(value->GetAccessString(), "P" + std::to_string(i));
            EXPECT_EQ(instance->GetInteger("P" + std::to_string(i)), i);
        }
    };
    std::vector<int> present;
    for (int i = 0; i < 40; ++i) present.push_back(i);
    expectFound(present);
    EXPECT_EQ(instance->FindPropertyValue("P40"), nullptr);
    EXPECT_EQ(instance->FindPropertyValue("p1"), nullptr);
    // Removing values shifts those after them.
    for (int removed : {0, 17, 39}) {
        instance->RemoveValue(instance->GetPropertyValue("P" + std::to_string(removed)));
        present.erase(std::find(present.begin(), present.end(), removed));
        EXPECT_EQ(instance->FindPropertyValue("P" + std::to_string(removed)), nullptr);
        expectFound(present);
    }
    instance->SetValue("P20", std::int32_t{-5});
    EXPECT_EQ(instance->GetInteger("P20"), -5);
}

TEST_F(ZelInstanceTest, RemoveValueTakesOnlyThatValue) {
    const auto guid = beam->GetPropertyValue("GUID");
    // It shares its access string with one of beam's own values, so removal has to go by object
    // and not by name; otherwise the count would drop to 6.
    const auto fromOther = model.NewBeam()->GetPropertyValue("Label");
    beam->RemoveValue(fromOther);  // not this instance's: nothing happens
    beam->RemoveValue(nullptr);
    EXPECT_EQ(beam->GetPropertyValues().size(), 7u);

    // Read-only protects the content of GUID, not its place in the instance.
    beam->RemoveValue(guid);
    EXPECT_EQ(beam->FindPropertyValue("GUID"), nullptr);
    EXPECT_EQ(beam->GetPropertyValues().size(), 6u);
    EXPECT_EQ(beam->GetPropertyValues().front()->GetAccessString(), "Label");
    EXPECT_EQ(guid->GetInstance(), nullptr);

    // A removed value no longer reports to the instance.
    Listen(beam);
    const auto label = beam->GetPropertyValue("Label");
    beam->RemoveValue(label);
    label->SetNativeValue(std::string("detached"));
    EXPECT_TRUE(seen.empty());
}

TEST_F(ZelInstanceTest, ValuesOutlivingTheirInstanceForgetIt) {
    auto label = beam->GetPropertyValue("Label");
    // This drops the last owner: a value's link to its instance does not keep the instance alive,
    // and is cleared when the instance goes.
    beam.reset();
    EXPECT_EQ(label->GetInstance(), nullptr);
    label->SetNativeValue(std::string("still usable"));
    EXPECT_EQ(label->GetNativeValue(), ZelValue(std::string("still usable")));
}

TEST_F(ZelInstanceTest, InstanceKeepsItsSchemaReachable) {
    std::shared_ptr<ZelInstance> lone;
    {
        // The local schema holder ends with this block, so afterwards only the instance keeps its
        // class, the schema and the sibling class Column alive.
        TestSchema local;
        lone = local.NewBeam();
    }
    ASSERT_TRUE(lone->GetClassDefinition()->GetSchema());
    EXPECT_EQ(lone->GetClassDefinition()->GetSchema()->GetClass("Column")->GetName(), "Column");
}

TEST_F(ZelInstanceTest, ClassAndSchemaRefuseBadDefinitions) {
    EXPECT_THROW(model.beam->AddProperty("Label", ZelValueKind::String), System::ArgumentException);
    EXPECT_THROW(model.beam->AddProperty("", ZelValueKind::String), System::ArgumentException);
    // A default has to match the declared kind exactly; the integer 1 is no default for a Double.
    EXPECT_THROW(model.beam->AddProperty("Depth", ZelValueKind::Double, false, std::int32_t{1}),
                 System::ArgumentException);
    EXPECT_THROW(model.schema->CreateClass("Beam"), System::ArgumentException);
    EXPECT_THROW(model.schema->CreateClass(""), System::ArgumentException);
    EXPECT_EQ(model.schema->GetClass("Girder"), nullptr);
    // Still Beam and Column only: the refused CreateClass calls added nothing.
    EXPECT_EQ(model.schema->GetClasses().size(), 2u);
}

}  // namespace
