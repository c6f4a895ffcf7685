#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"

namespace BeamSample {

// The add-in's data: one class "Beam" in the schema "BeamSample". Lengths are in metres, the
// master unit of the models the sample runs in.
//
//   GUID      String   who this beam is; the element-set tool never stores it, so the next
//                      beam does not take over this one's identity (no default, see .cpp)
//   Length    Double   along the beam's axis
//   Width     Double   of the section
//   Material  String   "Steel", "Timber" or "Concrete"
//   Mirror    Boolean  the section flipped about the axis
//   Section   Point    where the section's insertion point lies; a point is not a primitive
//                      value, so the element-set tool keeps it out of what it restores
namespace Access {
inline constexpr const char* kGuid = "GUID";
inline constexpr const char* kLength = "Length";
inline constexpr const char* kWidth = "Width";
inline constexpr const char* kMaterial = "Material";
inline constexpr const char* kMirror = "Mirror";
inline constexpr const char* kSection = "Section";
}  // namespace Access

inline constexpr const char* kBeamClassName = "Beam";

// The materials offered, in the order the panel lists them.
const std::vector<std::string>& BeamMaterials();

// The schema with its one class. Each call builds a new schema; an add-in builds it once.
std::shared_ptr<Corvane::ZelObjects::ZelSchema> CreateBeamSchema();
// A new beam at the class's defaults, with a GUID of its own.
std::shared_ptr<Corvane::ZelObjects::ZelInstance> NewBeam(const Corvane::ZelObjects::ZelSchema& schema);

// One line for people: "6.5 m x 0.3 m, Steel, mirrored".
std::string DescribeBeam(const Corvane::ZelObjects::IZelInstance& beam);

}  // namespace BeamSample
