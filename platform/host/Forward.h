#pragma once

// Declarations of the host's managed classes, for headers that only pass them around.

namespace Corvane::GeometryNET {
struct DPoint3d;
struct DMatrix3d;
}  // namespace Corvane::GeometryNET

namespace Corvane::QrixPlatformNET {
class IMatchLifetime;
class AddIn;
class Adapter;
class ConfigurationManager;
class MessageCenter;
class Session;
class SimulatedHost;
}  // namespace Corvane::QrixPlatformNET

namespace Corvane::VornPlatformNET {
class VornModel;
class ModelInfo;
class UnitDefinition;
class VornButtonEvent;
class VornTool;
class VornPrimitiveTool;
class VornElementSetTool;
class EditElementHandle;
class Element;
class ViewFlags;
class ViewInformation;
class DialogBoxHost;
class ElementPreview;
}  // namespace Corvane::VornPlatformNET
