#pragma once

#include <string>

#include "platform/host/native/ZvTypes.h"
#include "platform/system/Object.h"

namespace Corvane::VornPlatformNET {

/// A unit of measure of a model. A plain value.
class UnitDefinition {
public:
    ///@{
    /// A unit with no label, or with the label given.
    UnitDefinition() = default;
    explicit UnitDefinition(std::string label) : m_label(std::move(label)) {}
    ///@}

    /// The unit's label as the host gives it ("m", "mm", "ft" ...).
    const std::string& GetLabel() const noexcept { return m_label; }

private:
    std::string m_label;
};

/// What the host tells of a model's settings: its master unit. A plain value.
class ModelInfo {
public:
    ///@{
    /// No unit (an empty label), or the unit given.
    ModelInfo() = default;
    explicit ModelInfo(UnitDefinition masterUnit) : m_masterUnit(std::move(masterUnit)) {}
    ///@}

    /// The unit the model's lengths are given in.
    const UnitDefinition& GetMasterUnit() const noexcept { return m_masterUnit; }

private:
    UnitDefinition m_masterUnit;
};

/// A model open in the host, as it was when Session::GetActiveVornModel gave it.
class VornModel : public virtual System::Object {
public:
    /// A model as the session gives it: the native model, its name, and its master unit's label.
    VornModel(ZVModelRefP modelRef, std::string name, std::string masterUnitLabel);

    /// The model's name and its settings, as they were when the session gave this object.
    ///@{
    const std::string& GetModelName() const noexcept { return m_name; }
    ModelInfo GetModelInfo() const { return m_info; }
    ///@}
    /// The native model; valid while it is the active model.
    ZVModelRefP GetModelRef() const noexcept { return m_modelRef; }

    /// The model's name.
    std::string ToString() const override { return m_name; }

private:
    ZVModelRefP m_modelRef;
    std::string m_name;
    ModelInfo m_info;
};

}  // namespace Corvane::VornPlatformNET
