#pragma once

#include <string>

#include "platform/zel/IZelInstance.h"

namespace BeamSample {

// The placement tool's own save and load: one beam in the data-model library's XML form, in
// "_QRX_HOMEPREFS" + "Beam.saved.xml". (The element-set tool has its preference file for this.)
// Loading applies what the element-set tool's reload applies: values that are set, writable and
// primitive; the GUID is neither saved nor loaded, since it belongs to the beam, not the values.
class BeamInstanceFile {
public:
    BeamInstanceFile() = delete;

    static std::string GetFileName();
    // Replaces the file all at once; throws System::IOException when it cannot be written.
    static void Save(const Corvane::ZelObjects::IZelInstance& beam, const std::string& fileName);
    // False when there is no such file. Throws Corvane::ZelObjects::ZelXmlException for a file
    // that holds no beam of this schema and System::IOException for one that cannot be read; the
    // instance is then unchanged.
    static bool Load(Corvane::ZelObjects::IZelInstance& beam, const std::string& fileName);
};

}  // namespace BeamSample
