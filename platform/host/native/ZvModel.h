#pragma once

/// @file
/// Active model, design files, cell libraries and cell lookup of the simulated host.

#include <string>
#include <vector>

#include "platform/host/native/CvFileName.h"
#include "platform/host/native/ZvElementDescr.h"
#include "platform/host/native/ZvTypes.h"

// --- design files and cell libraries: named cells, in the order they were added ---
/// A file made here is owned by the caller (zevFile_destroy). Files of the active model and of
/// attached libraries belong to the host; never destroy them.
ZVFileP zevFile_create(const std::string& name);
/// zevFile_destroy frees a file made by zevFile_create (null is ignored); zevFile_getName gives its
/// name ("" for null).
///@{
void zevFile_destroy(ZVFileP file);
std::string zevFile_getName(ZVFileP file);
///@}
/// Stores a copy of the chain ed as the cell `name`, replacing a cell of that name: a chain that is
/// one cell element is stored as that cell (renamed to `name`), any other chain becomes the
/// children of a new cell `name`. Names are 1..128 bytes of UTF-8 without blanks or control
/// characters. Cells stored in a file are not counted as live chains.
StatusInt zevFile_addCell(ZVFileP file, const std::string& name, const ZVElementDescr* ed);
/// As zevFile_addCell, but hands the chain *ed over instead of copying it: it must be a live head
/// of one cell element; on success *ed is set to nullptr (the file owns the cell, renamed to
/// `name`); on failure nothing is taken.
StatusInt zevFile_takeCell(ZVFileP file, const std::string& name, ZVElementDescr** ed);
/// zevFile_removeCell removes a cell (ZV_ERROR_BADARG for a null file, ZV_ERROR_NOTFOUND for a name
/// it does not hold); zevFile_cellNames gives the names in the order the cells were added (none for
/// a null file).
///@{
StatusInt zevFile_removeCell(ZVFileP file, const std::string& name);
std::vector<std::string> zevFile_cellNames(ZVFileP file);
///@}
/// The stored chain of a cell, borrowed from the file (valid until the cell is replaced or the
/// file is destroyed), or nullptr. Cell names match exactly (case-sensitive).
const ZVElementDescr* zevFile_findCell(ZVFileP file, const std::string& name);

/// Searches for `name`. A name that is absolute ("/...", "\...", or with a drive letter "X:") is
/// checked directly; any other is looked for in each directory listed in the configuration
/// variable named by envVar ("$(NAME)" references expanded), directories separated by ";" only
/// (":" is not a separator, so drive-letter names stay unambiguous). In each place the name is
/// tried as given, then with defaultExt appended (a "." is put in front when missing). A "\" in
/// names and directories counts as a directory separator. On success `found` gets the full path
/// and the status is 0; not found, an unset or empty variable, or a null argument give non-zero.
/// options is reserved (pass 0).
StatusInt zevFile_find(CvFileName* found, const ZVWChar* name, const ZVWChar* envVar,
                       const ZVWChar* defaultExt /* may be null */, int options);

// --- the active model ---
/// Makes a fresh active model with an empty design file named `name`; the previous model and its
/// file are gone (pointers to them dangle).
/// zevModelRef_clearActive leaves the session without an active model.
///@{
void zevModelRef_setActive(std::string name, std::string masterUnitLabel);
void zevModelRef_clearActive();
///@}
ZVModelRefP zevModelRef_getActive();                            ///< nullptr when none is active
std::string zevModelRef_getName(ZVModelRefP model);             ///< "" for null
std::string zevModelRef_getMasterUnitLabel(ZVModelRefP model);  ///< "" for null
/// Changes the label of the model's master unit ("m", "mm" ...); null is ignored.
void zevModelRef_setMasterUnitLabel(ZVModelRefP model, std::string label);
ZVFileP zevModelRef_getVornFile(ZVModelRefP model);  ///< nullptr for null

// --- cell libraries ---
/// Reads the cell library file named by `in` (see ZvCellLibrary.h for the format), keeps it
/// attached and writes the resolved full path into `out` (which may be `in`). A library already
/// attached under that path is re-read only when the file changed; the ZVFileP of an attached
/// library stays the same across re-reads. A missing or malformed file gives a non-zero status
/// (the reason in zevCellLib_lastError()) and leaves any earlier attachment as it was.
StatusInt zevCell_attachLibraryEx(CvFileName* out, const CvFileName* in, const ZVWChar* unused, int, int);
/// The design file of an attached library, by the name attach wrote (or any name of the same
/// file); non-zero and *library = nullptr when not attached.
StatusInt zevCell_getLibraryObject(ZVFileP* library, const ZVWChar* fileName, bool);
/// zevCell_detachLibrary lets go of the library attached under that name (null, or one not
/// attached, is ignored); zevCell_detachAll lets go of all; zevCell_attachedCount tells how many
/// are attached. A detached library's ZVFileP is gone.
///@{
void zevCell_detachLibrary(const CvFileName* name);
void zevCell_detachAll();
int zevCell_attachedCount();
///@}

/// Finds the cell `cellName` in `library` (null: the active model's design file) and returns in
/// *out a NEW chain holding the cell (a cell header with its children). The receiver owns it and
/// must free it with zevElmdscr_freeAll. A cell read from a library file shares the library's
/// storage of its children until they are asked for (ZVElementDescr::Children()), so the copy
/// costs a header whatever the cell's size. Non-zero and *out = nullptr when the name is null or
/// empty, no file is available or the cell is missing. The other arguments are ignored.
StatusInt zevCell_getElmDscr(ZVElementDescr** out, void*, void*, void*, bool, void*, void*, int, int, bool,
                             const ZVWChar* cellName, ZVFileP library);
