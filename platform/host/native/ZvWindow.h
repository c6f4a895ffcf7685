#pragma once

/// @file
/// Native windows of the simulated host and the element display.
///
/// A window is a Cairo ARGB32 pixel buffer. zevWindow_displayElementDescr draws a descriptor
/// chain as seen by a viewer on +z looking down -z: x to the right, y up on the screen, larger z
/// nearer. The chain is drawn as given (rotate it first). The box from origin to origin + delta
/// is fitted into the target rectangle: one scale for x and y, centred, with a margin of
/// ZV_DISPLAY_MARGIN_FRACTION of the smaller side (at least ZV_DISPLAY_MARGIN_MIN pixels) on each
/// side; a box that is flat in x or y is fitted by its other side, a box that is a point is drawn
/// at scale 1 in the centre.
///
/// Render modes (ZVViewFlags::renderMode):
///   0 and any other number  wireframe: every element stroked, face outlines included
///   3                       hidden line: faces, painted back to front by depth, hide what lies
///                           behind them; faces are filled with the background, edges drawn
///   6                       smooth: faces flat-shaded by a fixed light, no face edges;
///                           with renderDisplayEdges the face edges are drawn too
/// overrideBackground paints a white background (default: dark grey). Mode 6 with
/// overrideBackground and renderDisplayEdges is the illustration look. Wires (lines, line
/// strings, open arcs) are drawn in every mode; in modes 3 and 6 faces nearer the viewer hide them.
///
/// Where face edges are drawn (modes 3, and 6 with renderDisplayEdges) they are the edges that
/// matter, not every facet edge: boundary edges (of one face only), edges where two faces meet at
/// more than 20 degrees, silhouettes (between a face turned towards the viewer and one turned away
/// or edge-on), and edges of more than two faces; an edge shared by two nearly coplanar faces is
/// not drawn. Faces share an edge when its end points are exactly the same. The rim of a disc face
/// is always drawn. A wire lying on (or in front of) a face, and in hidden line a face's edges, are
/// drawn in a colour that stands out from the face: their own, unless its contrast with the face is
/// too low, then the light or the dark wire colour.
///
/// Cost: wireframe holds one element's points at a time; the other modes a small record an
/// element. Points closer than half a pixel are merged, and a segment stroked again in the same
/// colour with nothing painted since is skipped, so drawing grows with what shows.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/native/ZvTypes.h"

/// The largest width or height of a window, in pixels.
constexpr int ZV_WINDOW_MAX_SIZE = 16384;
/// The margin the display leaves on each side: this fraction of the target's smaller side, at
/// least ZV_DISPLAY_MARGIN_MIN pixels.
///@{
constexpr double ZV_DISPLAY_MARGIN_FRACTION = 0.05;
constexpr double ZV_DISPLAY_MARGIN_MIN = 2.0;
///@}

/// The render mode numbers (see above).
///@{
constexpr int ZV_RENDER_WIREFRAME = 0;
constexpr int ZV_RENDER_HIDDENLINE = 3;
constexpr int ZV_RENDER_SMOOTH = 6;
///@}

/// Colours, 0xRRGGBB.
constexpr std::uint32_t ZV_COLOR_BACKGROUND = 0x2B2E33;           ///< default background
constexpr std::uint32_t ZV_COLOR_BACKGROUND_OVERRIDE = 0xFFFFFF;  ///< overrideBackground
constexpr std::uint32_t ZV_COLOR_WIRE_ON_DARK = 0xE6E6E6;         ///< default element colour
constexpr std::uint32_t ZV_COLOR_WIRE_ON_LIGHT = 0x1A1A1A;        ///< ... on the white background
constexpr std::uint32_t ZV_COLOR_FACE = 0xB4BCC8;                 ///< default face colour (lit fully)

/// How the display draws (see above): the render mode, the white background, the face edges in
/// smooth mode, and whether faces are filled.
struct ZVViewFlags {
    /// The render mode (wireframe by default), the white background (off), the face edges in smooth
    /// mode (off).
    ///@{
    int renderMode = ZV_RENDER_WIREFRAME;
    bool overrideBackground = false;
    bool renderDisplayEdges = false;
    ///@}
    bool fill = true;  ///< false: faces are not filled in any mode (drawn as outlines)
};

/// Wireframe on the default background, faces filled.
ZVViewFlags zevView_getDefaultFlags();

/// Width and height 0..ZV_WINDOW_MAX_SIZE; nullptr otherwise. A new window is cleared to the
/// default background.
ZVWindow* zevWindow_create(int width, int height);
void zevWindow_destroy(ZVWindow* window);  ///< null is ignored
/// Keeps the pixels that still fit; new area gets the default background.
StatusInt zevWindow_resize(ZVWindow* window, int width, int height);
int zevWindow_width(ZVWindow* window);   ///< 0 for null
int zevWindow_height(ZVWindow* window);  ///< 0 for null
/// Cairo ARGB32 layout: rows of zevWindow_stride bytes, each pixel a native-endian uint32
/// 0xAARRGGBB (premultiplied; always opaque here).
const unsigned char* zevWindow_pixels(ZVWindow* window);
/// The bytes from one row of pixels to the next (0 for null).
int zevWindow_stride(ZVWindow* window);
std::uint32_t zevWindow_pixel(ZVWindow* window, int x, int y);  ///< 0xRRGGBB; 0 outside or null
/// Fills the whole window with the colour 0xRRGGBB; ZV_ERROR_BADARG for null.
StatusInt zevWindow_clear(ZVWindow* window, std::uint32_t rgb);
/// Writes the pixels as a PNG file, replacing an earlier file at once (never a partial picture;
/// on failure the earlier file stays as it was). ZV_ERROR_IO with the file and the cause in
/// zevWindow_lastError() when it cannot be written.
StatusInt zevWindow_savePng(ZVWindow* window, const char* utf8Path);
/// Why the last failed zevWindow_savePng failed.
std::string zevWindow_lastError();
/// left 0, top 0, right width - 1, bottom height - 1.
StatusInt zevWindow_contentRectGetLocal(CvsRect* rect, ZVWindow* window);

/// Clears the target rectangle (clipped to the window) to the background and draws the chain
/// into it. A null window or descriptor, or a non-finite origin or delta, gives a non-zero status
/// and draws nothing; running out of memory while drawing gives ZV_ERROR (what was drawn stays).
StatusInt zevWindow_displayElementDescr(ZVWindow* window, const ZVElementDescr* ed, const ZVViewFlags* flags,
                                        int x, int y, int width, int height, const DPoint3d* origin,
                                        const DPoint3d* delta);

/// A flag the display looks at while it draws (every thousand elements or so): once it is set, the
/// display stops, leaving the target rectangle as far as it got, and returns ZV_ERROR_INTERRUPTED.
/// nullptr (the default): never interrupted. The flag must outlive every display that may see it.
void zevWindow_setInterruptFlag(const std::atomic<bool>* flag);

/// What each display call was given (the most recent ZV_DISPLAY_LOG_CAPACITY calls, oldest first).
struct ZVDisplayRecord {
    /// The window drawn into.
    ZVWindow* window = nullptr;
    const ZVElementDescr* descriptor = nullptr;  ///< only for comparing; it may be freed since
    int elementCount = 0;                        ///< elements in the chain at the time of the call
    /// The flags used (the defaults when none were given).
    ZVViewFlags flags;
    bool flagsGiven = false;  ///< false when flags was null (defaults were used)
    /// The target rectangle, in window pixels.
    ///@{
    int x = 0, y = 0, width = 0, height = 0;
    ///@}
    /// The box fitted (origin and delta in model units) and the status the call returned.
    ///@{
    DPoint3d origin{0, 0, 0};
    DPoint3d delta{0, 0, 0};
    StatusInt status = ZV_SUCCESS;
    ///@}
};
/// zevWindow_displayLog gives the records kept, oldest first; zevWindow_lastDisplay copies the
/// latest; zevWindow_displayCount counts the calls since the last clear; zevWindow_clearDisplayLog
/// forgets them all.
///@{
constexpr int ZV_DISPLAY_LOG_CAPACITY = 256;
std::vector<ZVDisplayRecord> zevWindow_displayLog();
bool zevWindow_lastDisplay(ZVDisplayRecord* record);  ///< false when the log is empty
int zevWindow_displayCount();                         ///< calls since the last clear
void zevWindow_clearDisplayLog();
///@}
