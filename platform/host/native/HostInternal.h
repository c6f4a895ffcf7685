#pragma once

// Shared between the sources of the simulated host; not part of its interface.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/host/native/PackedCell.h"
#include "platform/host/native/ZvElementDescr.h"

struct ZVFile {
    struct Cell {
        std::string name;
        // The cell's chain, owned by the file and not registered as live. A cell read from a
        // library is a header whose children are the packed records, shared with its copies.
        ZVElementDescr* chain = nullptr;
    };

    std::string name;
    // Cells in the order they were added. Change it only through the members below, which keep
    // the index by name.
    std::vector<Cell> cells;

    ZVFile() = default;
    explicit ZVFile(std::string fileName) : name(std::move(fileName)) {}
    ~ZVFile();
    ZVFile(const ZVFile&) = delete;
    ZVFile& operator=(const ZVFile&) = delete;

    // The cell `cellName`, or nullptr; found in constant time, so looking up every cell of a large
    // library stays linear.
    Cell* Find(const std::string& cellName);
    // Appends a cell whose name is not in the file yet. Throws std::bad_alloc, taking nothing.
    void Append(std::string cellName, ZVElementDescr* chain);
    void Append(std::string cellName, std::unique_ptr<zv::detail::PackedCell> packed);
    // Takes the other file's cells in place of its own (the other file gets these).
    void SwapCells(ZVFile& other);
    // Removes the cell at `position` without freeing its chain.
    void Erase(std::size_t position);

    // A new chain equal to the cell's, not registered; nullptr when out of memory.
    static ZVElementDescr* Copy(const Cell& cell);
    // Gives the cell `chain` in place of what it held, which is freed.
    static void Replace(Cell& cell, ZVElementDescr* chain);

private:
    std::unordered_map<std::string, std::size_t> m_index;  // position in cells, when m_indexed
    bool m_indexed = true;
};

namespace zv::detail {

// A cell header named `name` whose children are the packed records, at the packed cell's origin;
// built by the host and registered nowhere. Throws std::bad_alloc, taking nothing.
ZVElementDescr* sharedCell(const std::string& name, std::unique_ptr<PackedCell> packed);

// Deep copy and free without touching the live-chain registry (for chains the host keeps).
ZVElementDescr* copyChain(const ZVElementDescr* chain);
void destroyChain(ZVElementDescr* chain);
// Makes a chain built by the host a live head handed out to a caller.
ZVElementDescr* registerChain(ZVElementDescr* chain);
// Takes a live head out of the registry (the caller owns it from then on); false when not live.
bool unregisterChain(const ZVElementDescr* chain);

// A cell's children as a library stores them, and the transforms a copy was given since, in the
// order they were given. Never changed once shared: a transform of a copy makes a new one. Held
// by the descriptors that share it, through DescriptorAccess.
struct SharedChildren {
    std::shared_ptr<const PackedCell> cell;
    std::vector<Transform> transforms;
    mutable std::atomic<std::size_t> holders{0};
};

// The host's own access to what a descriptor keeps to itself.
struct DescriptorAccess {
    // The children built so far (null while they are shared).
    static ZVElementDescr* Children(const ZVElementDescr& e) {
        return (e.m_children & 1) ? nullptr : reinterpret_cast<ZVElementDescr*>(e.m_children);
    }
    // Gives the cell its own children in place of shared ones.
    static void SetChildren(const ZVElementDescr& e, ZVElementDescr* children) {
        Release(e);
        e.m_children = reinterpret_cast<std::uintptr_t>(children);
    }
    static const SharedChildren* Shared(const ZVElementDescr& e) {
        return (e.m_children & 1) ? reinterpret_cast<const SharedChildren*>(e.m_children & ~std::uintptr_t(1)) : nullptr;
    }
    // Makes `children` the cell's (shared) children, in place of what it had (not freed).
    static void Share(const ZVElementDescr& e, const SharedChildren* children) {
        children->holders.fetch_add(1, std::memory_order_relaxed);
        Release(e);
        e.m_children = reinterpret_cast<std::uintptr_t>(children) | 1;
    }
    // Lets go of shared children; the last holder frees them.
    static void Release(const ZVElementDescr& e) {
        if (const SharedChildren* shared = Shared(e)) {
            e.m_children = 0;
            if (shared->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete shared;
        }
    }
};

// Applies t to one element: its points, an arc's or a text's centre and axes (the axes take the
// linear part), a cell's origin; not to its children.
void transformElement(ZVElementDescr& e, const Transform& t);

// An element of a drawing that can be found again: the element itself, or a record of the shared
// children of a cell element.
struct ElementRef {
    static constexpr std::uint32_t kOwn = 0xFFFFFFFFu;
    const ZVElementDescr* element = nullptr;
    std::uint32_t record = kOwn;
};

// Reads record `cursor` of the shared children into `scratch`, turned by their transforms; false
// at the end, *ended for the end of a nested cell.
bool nextShared(const SharedChildren& shared, PackedCell::Cursor& cursor, ZVElementDescr& scratch, bool* ended);
// The element `ref` names: itself, or its record read into `scratch`.
const ZVElementDescr& resolve(const ElementRef& ref, ZVElementDescr& scratch);

// Visits every descriptor of the chain, cell headers and children included, in chain order (a
// cell, then its children, then what follows it), without recursion. Shared children are not
// read: a cell that has them is visited as a header.
template <typename Element, typename Visit>
void forEachDescriptor(Element* chain, Visit&& visit) {
    std::vector<Element*> pending;
    if (chain) pending.push_back(chain);
    while (!pending.empty()) {
        Element* e = pending.back();
        pending.pop_back();
        if (e->next) pending.push_back(e->next);
        if (ZVElementDescr* children = DescriptorAccess::Children(*e)) pending.push_back(children);
        visit(*e);
    }
}

// As forEachDescriptor, and the shared children of a cell right after it, each read into one
// scratch element that is valid during its visit only; visit(e) or visit(e, ElementRef).
template <typename Visit>
void forEachElement(const ZVElementDescr* chain, Visit&& visit) {
    constexpr bool kWithRef = std::is_invocable_v<Visit&, const ZVElementDescr&, const ElementRef&>;
    std::unique_ptr<ZVElementDescr> scratch;
    forEachDescriptor(chain, [&](const ZVElementDescr& e) {
        if constexpr (kWithRef)
            visit(e, ElementRef{&e, ElementRef::kOwn});
        else
            visit(e);
        const SharedChildren* shared = DescriptorAccess::Shared(e);
        if (!shared) return;
        if (!scratch) scratch = std::make_unique<ZVElementDescr>();
        PackedCell::Cursor cursor;
        bool ended = false;
        for (std::uint32_t record = 0; nextShared(*shared, cursor, *scratch, &ended); record = cursor.record) {
            if (ended) continue;
            if constexpr (kWithRef)
                visit(*scratch, ElementRef{&e, record});
            else
                visit(*scratch);
        }
    });
}

// std::fmin and std::fmax (a NaN gives way to the other value) as inline comparisons: the
// drawing's passes over every point call them millions of times.
template <typename T>
T smaller(T a, T b) {
    return (b < a || a != a) ? b : a;
}
template <typename T>
T larger(T a, T b) {
    return (b > a || a != a) ? b : a;
}

// Frame (unit x and y axes) of the plane with the given unit normal, as zevElmdscr_createArc
// defines it.
void arcFrame(const DPoint3d& normal, DPoint3d* xAxis, DPoint3d* yAxis);
bool finite(const DPoint3d& p);
// The string of a text element: 1 to kMaxTextBytes bytes of UTF-8, no control character but '\n'.
constexpr std::size_t kMaxTextBytes = 4096;
bool validText(const std::string& text);
// The axes of a text of that height turned by rotation (radians) in the plane of the unit normal.
void textAxes(double height, double rotation, const DPoint3d& normal, DPoint3d* along, DPoint3d* up);
// Least and greatest value of c + a cos(t) + b sin(t) for t over the sweep from start (radians;
// a sweep of a full turn or more covers every t).
void sinusoidRange(double c, double a, double b, double start, double sweep, double* low, double* high);

}  // namespace zv::detail

namespace zv::detail {

// Rules for cell names, shared by files and the library format.
bool validCellName(const std::string& name);
// Serializes access to models, files and attached libraries.
std::mutex& hostLock();

}  // namespace zv::detail

namespace zv::detail {

void setCellLibError(std::string message);  // what zevCellLib_lastError() reports

}  // namespace zv::detail
