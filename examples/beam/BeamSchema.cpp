#include "examples/beam/BeamSchema.h"

#include <cstdio>
#include <random>

#include "platform/system/Exception.h"
#include "platform/zel/ZelValueKind.h"

namespace BeamSample {

using namespace Corvane::ZelObjects;

const std::vector<std::string>& BeamMaterials() {
    static const std::vector<std::string> materials{"Steel", "Timber", "Concrete"};
    return materials;
}

std::shared_ptr<ZelSchema> CreateBeamSchema() {
    auto schema = ZelSchema::Create("BeamSample");
    schema
        ->CreateClass(kBeamClassName)
        // No default: a file that leaves the GUID out then brings none back when it is read.
        ->AddProperty(Access::kGuid, ZelValueKind::String, false)
        .AddProperty(Access::kLength, ZelValueKind::Double, false, 6.0)
        .AddProperty(Access::kWidth, ZelValueKind::Double, false, 0.3)
        .AddProperty(Access::kMaterial, ZelValueKind::String, false, std::string("Steel"))
        .AddProperty(Access::kMirror, ZelValueKind::Boolean, false, false)
        .AddProperty(Access::kSection, ZelValueKind::Point, false, ZelPoint{0, 0.15, 0});
    return schema;
}

namespace {

// A random version-4 style identifier; good enough to tell beams apart in a sample.
std::string NewGuid() {
    // Two draws are joined into one seed, the first shifted into the upper half.
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^
                           static_cast<std::uint64_t>(device()));
    const std::uint64_t high = random(), low = random();
    char text[40];
    // The literal 4 opens the third group, and 0x8000 with 14 random bits keeps the fourth between
    // 8000 and bfff. With its four dashes the text has 36 characters, which fits the buffer with
    // its terminator.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFF),
                  static_cast<unsigned>(0x8000 | ((low >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

}  // namespace

std::shared_ptr<ZelInstance> NewBeam(const ZelSchema& schema) {
    auto cls = schema.FindClass(kBeamClassName);
    if (!cls)
        throw System::ArgumentException("the schema \"" + schema.GetName() + "\" has no class Beam",
                                        "schema");
    auto beam = cls->CreateInstance();
    beam->SetValue(Access::kGuid, NewGuid());
    return beam;
}

namespace {

std::string TextOf(const IZelInstance& beam, const char* accessString) {
    auto value = beam.FindPropertyValue(accessString);
    // A value that is not found reads "?", so that a description can still be made.
    return value ? FormatZelValue(value->GetNativeValue()) : std::string("?");
}

}  // namespace

std::string DescribeBeam(const IZelInstance& beam) {
    std::string text = TextOf(beam, Access::kLength) + " m x " + TextOf(beam, Access::kWidth) + " m, " +
                       TextOf(beam, Access::kMaterial);
    if (TextOf(beam, Access::kMirror) == "True") text += ", mirrored";
    return text;
}

}  // namespace BeamSample
