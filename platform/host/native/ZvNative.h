#pragma once

/// @file
/// The host's native C interface: include this one header for all of it.

#include "platform/host/native/CvFileName.h"
#include "platform/host/native/ZvCellLibrary.h"
#include "platform/host/native/ZvConfig.h"
#include "platform/host/native/ZvElementDescr.h"
#include "platform/host/native/ZvGeometry.h"
#include "platform/host/native/ZvModel.h"
#include "platform/host/native/ZvTypes.h"
#include "platform/host/native/ZvWindow.h"
