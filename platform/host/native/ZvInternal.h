#pragma once

// Shared between the sources of the simulated host; not part of its interface.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/host/native/PackedCell.h"
#include "platform/host/native/ZvElementDescr.h"

struct ZVFile {
    struct Cell {
        std::string name;
        // The cell's chain, owned by the file and not registered as live: built by the host, or
        // from `packed` the first time it is asked for (and kept, as zevFile_findCell promises).
        ZVElementDescr* chain = nullptr;
        std::unique_ptr<const zv::detail::PackedCell> packed;  // as read from a library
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
    // Appends a cell whose name is not in the file yet.
    void Append(std::string cellName, ZVElementDescr* chain);
    void Append(std::string cellName, std::unique_ptr<const zv::detail::PackedCell> packed);
    // Takes the other file's cells in place of its own (the other file gets these).
    void SwapCells(ZVFile& other);
    // Removes the cell at `position` without freeing its chain.
    void Erase(std::size_t position);

    // The cell's chain (built from its packed form on first use); throws std::bad_alloc.
    static const ZVElementDescr* Chain(Cell& cell);
    // A new chain equal to the cell's, not registered; nullptr when out of memory.
    static ZVElementDescr* Copy(const Cell& cell);
    // Gives the cell `chain` in place of what it held, which is freed.
    static void Replace(Cell& cell, ZVElementDescr* chain);

private:
    std::unordered_map<std::string, std::size_t> m_index;  // position in cells, when m_indexed
    bool m_indexed = true;
};

namespace zv::detail {

// Deep copy and free without touching the live-chain registry (for chains the host keeps).
ZVElementDescr* copyChain(const ZVElementDescr* chain);
void destroyChain(ZVElementDescr* chain);
// Makes a chain built by the host a live head handed out to a caller.
ZVElementDescr* registerChain(ZVElementDescr* chain);
// Takes a live head out of the registry (the caller owns it from then on); false when not live.
bool unregisterChain(const ZVElementDescr* chain);

// Visits every element of the chain, cell headers and children included, without recursion.
template <typename Element, typename Visit>
void forEachElement(Element* chain, Visit&& visit) {
    std::vector<Element*> pending;
    if (chain) pending.push_back(chain);
    while (!pending.empty()) {
        Element* e = pending.back();
        pending.pop_back();
        if (e->next) pending.push_back(e->next);
        if (e->children) pending.push_back(e->children);
        visit(*e);
    }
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
