#pragma once

/// @file
/// Element descriptor chains of the simulated host.
///
/// A chain is a list of elements linked by `next`; a cell element holds its own chain of
/// children. Coordinates are absolute: a cell's children are stored where they are placed.
///
/// A cell read from a library does not hold descriptors of its children: it and every copy of it
/// share the library's compact storage of them, and a transform of a copy is kept beside that
/// storage and applied as each element is read. Drawing, measuring, counting, copying and
/// transforming such a cell read the storage in place; its children become descriptors of its
/// own only when ZVElementDescr::Children() is called on it (a change made through them is then
/// that cell's alone). No copy ever sees another's change, and none changes the library.
///
/// Ownership. Every chain handed out by this interface (the create functions, duplicate,
/// zevCell_getElmDscr) is owned by its receiver and must be freed once with zevElmdscr_freeAll.
/// The host keeps a registry of the heads of the chains it handed out, so it can count them
/// (zevElmdscr_liveCount) and recognise, without touching the memory, a free of a chain that is
/// not alive - a second free, or a pointer into the middle of a chain - which it counts
/// (zevElmdscr_invalidFreeCount) and otherwise ignores. Appending an element to a chain or giving
/// a chain to a cell hands it over: it is no longer a head of its own. Change the links of a chain
/// only through these functions.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/host/native/ZvTypes.h"

namespace zv::detail {
struct DescriptorAccess;
struct SharedChildren;
}  // namespace zv::detail

/// The kinds of element a descriptor can be.
enum class ZvElementType : int {
    Cell = 2,        ///< cell header: name, origin and a chain of children
    Line = 3,        ///< two points
    LineString = 4,  ///< two or more points, open
    Shape = 6,       ///< three or more points, closed: a planar face (the closing point is implied)
    Arc = 16,        ///< elliptical arc or circle: centre, two axis vectors, start and sweep angles
    Text = 17,       ///< a string in a plane: position, baseline and up vectors, alignment
};

/// Where a text's position lies on its box: a horizontal and a vertical part, one value.
enum ZvTextAlign : std::uint8_t {
    ZV_TEXT_LEFT = 0,
    ZV_TEXT_CENTER = 1,
    ZV_TEXT_RIGHT = 2,
    ZV_TEXT_BASELINE = 0,  ///< the baseline of the first line
    ZV_TEXT_BOTTOM = 3,    ///< the lowest point of the last line
    ZV_TEXT_MIDDLE = 6,    ///< half way between bottom and top
    ZV_TEXT_TOP = 9,       ///< the top of the capitals of the first line
};
/// The horizontal part (ZV_TEXT_LEFT, _CENTER, _RIGHT) and the vertical part (ZV_TEXT_BASELINE,
/// _BOTTOM, _MIDDLE, _TOP) of a ZvTextAlign sum.
///@{
constexpr int zevText_horizontal(int align) { return align % 3; }
constexpr int zevText_vertical(int align) { return align - align % 3; }
///@}

constexpr std::int32_t ZV_COLOR_DEFAULT = -1;  ///< draw in the view's own colour

/// One element of a descriptor chain; which fields it uses depends on its type (see each field).
struct ZVElementDescr {
    /// The element's kind; a Line by default.
    ZvElementType type = ZvElementType::Line;
    std::int32_t color = ZV_COLOR_DEFAULT;  ///< 0xRRGGBB or ZV_COLOR_DEFAULT
    std::vector<DPoint3d> points;  ///< Line, LineString, Shape
    /// An arc's centre and a cell's origin share their place: no element has both, and a
    /// descriptor is held in memory many times over (a library, a preview's copies).
    union {
        DPoint3d centre{0, 0, 0};  ///< Arc; Text: its position
        DPoint3d origin;           ///< Cell
    };
    /// Arc: the point at parameter t is centre + cos(t) vector0 + sin(t) vector90, for t from
    /// startAngle to startAngle + sweepAngle (radians). A circle of radius r has axes of length r.
    ///@{
    DPoint3d vector0{0, 0, 0};
    DPoint3d vector90{0, 0, 0};
    double startAngle = 0;
    double sweepAngle = 0;
    ///@}
    /// Text: the string (in `name`, lines split by '\n') starts at centre; vector0 runs along the
    /// baseline and vector90 up the letters, each as long as the text is high (the height of a
    /// capital letter). Any affine map of the two keeps the text where it was drawn.
    /// Shapes are faces unless filled is false; a full arc with filled set is a disc face.
    bool filled = false;
    std::uint8_t textAlign = 0;  ///< Text: a ZvTextAlign sum
    /// Cell: its name; Text: the string
    std::string name;
    /// The next element of the chain, or null at its end. Change the links only through the
    /// functions below.
    ZVElementDescr* next = nullptr;

    /// Cell: the first of its children (null for an empty cell). A cell read from a library, and
    /// every copy of it, shares the library's storage of its children, turned by the transforms
    /// given to the copy since; the children are built as descriptors, this cell's own, the first
    /// time they are asked for here (throws std::bad_alloc when that fails). Drawing, copying,
    /// transforming and measuring a cell never builds them. Not to be called on one descriptor
    /// from two threads at once.
    ZVElementDescr* Children() const;

    /// A copy of the element alone: it shares the children, as the struct's fields say (a copy of
    /// a cell read from a library shares the library's storage of them until one is built).
    ///@{
    ZVElementDescr() = default;
    ZVElementDescr(const ZVElementDescr& other);
    ZVElementDescr& operator=(const ZVElementDescr& other);
    ~ZVElementDescr();
    ///@}

private:
    friend struct zv::detail::DescriptorAccess;
    // The first child, or, with the lowest bit set, the children a library stores for this cell
    // (with the transforms to apply) and holds a count on; a word, as a descriptor is held in
    // memory many times over.
    mutable std::uintptr_t m_children = 0;
};

// --- building chains (each returns a new chain of one element, or nullptr on bad input) ---
/// A line from start to end.
ZVElementDescr* zevElmdscr_createLine(const DPoint3d& start, const DPoint3d& end);
ZVElementDescr* zevElmdscr_createLineString(const std::vector<DPoint3d>& points);  ///< >= 2 points
/// >= 3 points; a last point equal to the first is dropped. filled: the shape acts as a face.
ZVElementDescr* zevElmdscr_createShape(const std::vector<DPoint3d>& points, bool filled = true);
/// Circular arc in the plane through centre with the given normal (nullptr: +z). The start
/// angle is measured from the plane's x axis: the world x axis projected into the plane, or the
/// world y axis when the normal is parallel to x. A sweep of +-2pi or more is a full circle.
ZVElementDescr* zevElmdscr_createArc(const DPoint3d& centre, double radius, double startAngle,
                                     double sweepAngle, const DPoint3d* normal = nullptr);
/// A full circle of the radius (> 0) about the centre, in the plane with the given normal (nullptr:
/// +z); filled makes it a disc face.
ZVElementDescr* zevElmdscr_createCircle(const DPoint3d& centre, double radius,
                                        const DPoint3d* normal = nullptr, bool filled = false);
/// filled: a full ellipse is a face.
ZVElementDescr* zevElmdscr_createEllipse(const DPoint3d& centre, const DPoint3d& vector0,
                                         const DPoint3d& vector90, double startAngle, double sweepAngle,
                                         bool filled = false);
/// A text of the given height (> 0) whose baseline is turned by `rotation` (radians) from the x
/// axis of its plane, the plane with the given normal (nullptr: +z) as zevElmdscr_createArc
/// frames it; align is a ZvTextAlign sum; the string is UTF-8, lines split by '\n' (not empty).
ZVElementDescr* zevElmdscr_createText(const DPoint3d& position, double height, double rotation,
                                      const DPoint3d* normal, int align, const std::string& text);
/// A text by its own axes (see ZVElementDescr): any two that are not parallel.
ZVElementDescr* zevElmdscr_createTextByAxes(const DPoint3d& position, const DPoint3d& baseline,
                                            const DPoint3d& up, int align, const std::string& text);
/// A cell holding the given chains, in order; each must be a live chain head and is handed over
/// (on failure none is taken). An empty list makes an empty cell.
///@{
ZVElementDescr* zevElmdscr_createCell(const std::string& name, const std::vector<ZVElementDescr*>& children,
                                      const DPoint3d* origin = nullptr);
ZVElementDescr* zevElmdscr_createCell(const std::string& name,
                                      std::initializer_list<ZVElementDescr*> children);
///@}
/// Appends the chain `element` (a live head, handed over) to the end of *chain; *chain may be null,
/// then element becomes the chain. Fails, taking nothing, if either is not a live head.
StatusInt zevElmdscr_append(ZVElementDescr** chain, ZVElementDescr* element);
StatusInt zevElmdscr_setColor(ZVElementDescr* ed, std::int32_t rgb);  ///< this element only

// --- operations ---
/// Deep copy of the whole chain from `in` on (siblings after it and all children), owned by the
/// caller. On a null input *out is set to nullptr and the status is non-zero.
StatusInt zevElmdscr_duplicate(ZVElementDescr** out, const ZVElementDescr* in);
/// Transforms every point of the chain in place; arc axes take the linear part, so arcs keep
/// their shape under rotation.
StatusInt zevElmdscr_transform(ZVElementDescr* ed, const Transform* t);
/// Low and high corner of the whole chain, children included; arcs by their exact extent. With a
/// rotation, the range of R p over all points p. Non-zero (corners zero) for an empty chain.
StatusInt zevElmdscr_computeRange(DPoint3d* low, DPoint3d* high, const ZVElementDescr* ed,
                                  const RotMatrix* rotation /* may be null */);
/// Frees the chain *ed (a live head) and sets *ed to nullptr. Null is ignored; a chain that is
/// not alive is counted and left untouched.
void zevElmdscr_freeAll(ZVElementDescr** ed);

/// Number of elements in the chain, children included (cell headers count too).
int zevElmdscr_elementCount(const ZVElementDescr* ed);
/// True if ed is the head of a live chain handed out by this interface.
bool zevElmdscr_isLive(const ZVElementDescr* ed);

int zevElmdscr_liveCount();         ///< chains handed out and not yet freed
int zevElmdscr_invalidFreeCount();  ///< frees of a chain that was not alive
void zevElmdscr_resetCounters();    ///< zeroes the invalid-free count (live chains stay live)
