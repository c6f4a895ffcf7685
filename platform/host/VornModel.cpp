/*
 * Builds a model snapshot, moving the strings in; the unit label ends up inside the nested
 * ModelInfo.
 */
#include "platform/host/VornModel.h"

namespace Corvane::VornPlatformNET {

VornModel::VornModel(ZVModelRefP modelRef, std::string name, std::string masterUnitLabel)
    : m_modelRef(modelRef), m_name(std::move(name)), m_info(UnitDefinition(std::move(masterUnitLabel))) {}

}  // namespace Corvane::VornPlatformNET
