#pragma once

#include <memory>

#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"

namespace ZelTest {

using namespace Corvane::ZelObjects;

// Schema "Structural": class "Beam" with a value of every kind, a read-only one and one
// without a default; class "Column" with a single value.
struct TestSchema {
    std::shared_ptr<ZelSchema> schema = ZelSchema::Create("Structural");
    std::shared_ptr<ZelClass> beam = schema->CreateClass("Beam");
    std::shared_ptr<ZelClass> column = schema->CreateClass("Column");

    TestSchema() {
        beam->AddProperty("GUID", ZelValueKind::String, true, std::string("beam-0001"))
            .AddProperty("Label", ZelValueKind::String, false, std::string("B-1"))
            .AddProperty("Count", ZelValueKind::Integer, false, std::int32_t{3})
            .AddProperty("Width", ZelValueKind::Double, false, 0.25)
            .AddProperty("Mirror", ZelValueKind::Boolean, false, false)
            .AddProperty("Origin", ZelValueKind::Point, false, ZelPoint{1, 2, 3})
            .AddProperty("Note", ZelValueKind::String);
        column->AddProperty("Height", ZelValueKind::Double, false, 3.0);
    }

    std::shared_ptr<ZelInstance> NewBeam() const { return beam->CreateInstance(); }
};

}  // namespace ZelTest
