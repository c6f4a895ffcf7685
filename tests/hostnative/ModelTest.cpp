/*
 * Checks the non-drawing part of the library: configuration variables, file search along a
 * variable's directory list, UTF-8/UTF-16 file names, cells of the active model, and attached cell
 * libraries. The tests run in the order a caller would: a variable names directories, a search
 * yields a full path, attaching that path yields a library, and a lookup by name yields a cell the
 * caller must free. Variables, the active model and attachments belong to the process and not to a
 * test, so the fixtures and tests clear them around each use.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "tests/hostnative/HostNativeTestSupport.h"

namespace {

namespace fs = std::filesystem;
using hostnative_test::scratchDir;
using hostnative_test::u16;

// Binary mode keeps "\n" as one byte on any platform, and trunc replaces an earlier file. The
// stream closes on return, so a caller may change the file's time straight afterwards.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// An unset variable reads as an empty string and not as a failure, which is why isDefined is asked
// as well. Setting a name twice replaces the value, and a null name reads as unset.
TEST(ConfigTest, VariablesAreSetReadAndRemoved) {
    zevConfig_clear();
    EXPECT_EQ(zevConfig_getVariable("_QRX_HOMEPREFS"), "");
    EXPECT_FALSE(zevConfig_isDefined("_QRX_HOMEPREFS"));
    zevConfig_setVariable("_QRX_HOMEPREFS", "/prefs/");
    EXPECT_EQ(zevConfig_getVariable("_QRX_HOMEPREFS"), "/prefs/");
    zevConfig_setVariable("_QRX_HOMEPREFS", "/other/");
    EXPECT_EQ(zevConfig_getVariable("_QRX_HOMEPREFS"), "/other/");
    zevConfig_removeVariable("_QRX_HOMEPREFS");
    EXPECT_FALSE(zevConfig_isDefined("_QRX_HOMEPREFS"));
    EXPECT_EQ(zevConfig_getVariable(nullptr), "");
}

TEST(ConfigTest, ExpansionFollowsReferencesAndStopsAtCycles) {
    zevConfig_clear();
    zevConfig_setVariable("ROOT", "/data");
    // Expands to "/data/cells;x": ROOT is replaced, the undefined name becomes nothing, and the
    // text around it stays.
    zevConfig_setVariable("LIBS", "$(ROOT)/cells;$(UNDEFINED)x");
    // The inner reference to LOOP, met while LOOP is being expanded, becomes nothing, which leaves
    // "ab".
    zevConfig_setVariable("LOOP", "a$(LOOP)b");
    EXPECT_EQ(zevConfig_getExpandedVariable("LIBS"), "/data/cells;x");
    EXPECT_EQ(zevConfig_getExpandedVariable("LOOP"), "ab");
    // Expansion works on a copy; the stored value keeps its references, so a later change to ROOT
    // can still take effect.
    EXPECT_EQ(zevConfig_getVariable("LIBS"), "$(ROOT)/cells;$(UNDEFINED)x");
    zevConfig_clear();
}

// Two directories under a root of the test's own: parts.clib is in "second" alone, both.clib is in
// both. Which path comes back therefore tells which directory the search stopped at.
class FileFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        zevConfig_clear();
        // The running test's name keeps the tests' directories apart, and scratchDir empties what
        // an earlier run left.
        m_root = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_root / "first");
        fs::create_directories(m_root / "second");
        writeText(m_root / "second" / "parts.clib", "celllib 1\n");
        writeText(m_root / "second" / "both.clib", "celllib 1\n");
        writeText(m_root / "first" / "both.clib", "celllib 1\n");
    }
    void TearDown() override { zevConfig_clear(); }

    void setPath(const std::string& value) { zevConfig_setVariable("ZV_CELL", value.c_str()); }

    StatusInt find(const std::string& name, const char16_t* ext = nullptr) {
        // A named local, because the pointer from c_str() must stay valid for the whole call.
        const std::u16string wide = u16(name);
        return zevFile_find(&m_found, wide.c_str(), u"ZV_CELL", ext, 0);
    }

    std::string dir(const char* sub) const { return (m_root / sub).string(); }

    fs::path m_root;
    CvFileName m_found;
};

// parts.clib is missing from "first", so the search must go on to "second"; both.clib must stop at
// "first".
TEST_F(FileFindTest, SearchesEachListedDirectoryInOrder) {
    setPath(dir("first") + ";" + dir("second"));
    ASSERT_EQ(find("parts.clib"), ZV_SUCCESS);
    EXPECT_EQ(fs::path(m_found.GetNameUtf8()), m_root / "second" / "parts.clib");
    ASSERT_EQ(find("both.clib"), ZV_SUCCESS);
    EXPECT_EQ(fs::path(m_found.GetNameUtf8()), m_root / "first" / "both.clib");
}

TEST_F(FileFindTest, AcceptsBlanksTrailingSeparatorsAndEmptyEntries) {
    // The entries are a blank, "first" with a slash and a blank, an empty one, a blank, and
    // "second" with a backslash. The file is in the last, so a parser that gives up at an odd
    // entry fails here.
    setPath(" ;" + dir("first") + "/ ;; " + dir("second") + "\\ ");
    ASSERT_EQ(find("parts.clib"), ZV_SUCCESS);
    EXPECT_EQ(fs::path(m_found.GetNameUtf8()), m_root / "second" / "parts.clib");
}

TEST_F(FileFindTest, ExpandsReferencesInTheVariable) {
    zevConfig_setVariable("ROOT", m_root.string().c_str());
    setPath("$(ROOT)/second");
    EXPECT_EQ(find("parts.clib"), ZV_SUCCESS);
}

// The extension may be given with or without its dot. Without a default, "parts" is looked for as
// it stands and not found.
TEST_F(FileFindTest, TriesTheDefaultExtension) {
    setPath(dir("second"));
    ASSERT_EQ(find("parts", u"clib"), ZV_SUCCESS);
    EXPECT_EQ(fs::path(m_found.GetNameUtf8()), m_root / "second" / "parts.clib");
    EXPECT_EQ(find("parts", u".clib"), ZV_SUCCESS);
    EXPECT_NE(find("parts"), ZV_SUCCESS);
}

// Three ways to find nothing: a listed directory without the file, an empty variable, and a
// removed one. An empty name and null pointers must also give a status and not crash.
TEST_F(FileFindTest, FailsWhenMissingOrWhenTheVariableIsEmpty) {
    setPath(dir("first"));
    EXPECT_NE(find("parts.clib"), ZV_SUCCESS);
    setPath("");
    EXPECT_NE(find("parts.clib"), ZV_SUCCESS);
    zevConfig_removeVariable("ZV_CELL");
    EXPECT_NE(find("parts.clib"), ZV_SUCCESS);
    EXPECT_NE(find(""), ZV_SUCCESS);
    EXPECT_NE(zevFile_find(nullptr, u"x", u"ZV_CELL", nullptr, 0), ZV_SUCCESS);
    EXPECT_NE(zevFile_find(&m_found, nullptr, u"ZV_CELL", nullptr, 0), ZV_SUCCESS);
}

TEST_F(FileFindTest, DirectoriesAreNotFiles) {
    // With the root as search path, "first" does exist there, but as a directory.
    setPath(m_root.string());
    EXPECT_NE(find("first"), ZV_SUCCESS);
}

TEST_F(FileFindTest, AnAbsoluteNameIsCheckedDirectly) {
    const std::string full = (m_root / "second" / "parts.clib").string();
    EXPECT_EQ(find(full), ZV_SUCCESS);  // no variable needed
    EXPECT_EQ(fs::path(m_found.GetNameUtf8()), fs::path(full));
    std::string backslashed = full;
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    EXPECT_EQ(find(backslashed), ZV_SUCCESS);
    // The listed directory holds a parts.clib, yet the full path under "first" must fail: an
    // absolute name never falls back to a search by its last part.
    setPath(dir("second"));
    EXPECT_NE(find((m_root / "first" / "parts.clib").string()), ZV_SUCCESS);
}

TEST(CvFileNameTest, KeepsUtf16AndConvertsToUtf8) {
    CvFileName name;
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(name.GetName()[0], u'\0');
    // In UTF-8 the u-umlaut takes two bytes and U+1F600 takes four, while UTF-16 stores the latter
    // as a surrogate pair that must be joined first.
    name.SetName(u"C:\\lib\u00FC\U0001F600.clib");
    EXPECT_EQ(name.GetNameUtf8(), "C:\\lib\xC3\xBC\xF0\x9F\x98\x80.clib");
    // The byte FF cannot occur in UTF-8 and becomes U+FFFD. The literal is split because a hex
    // escape would otherwise take the "b" as another digit.
    name.SetNameUtf8(
        "a\xFF"
        "b");
    EXPECT_EQ(std::u16string(name.GetName()), u"a\uFFFDb");
    name.SetName(nullptr);
    EXPECT_TRUE(name.IsEmpty());
    // Half a surrogate pair is no character, so it too becomes U+FFFD, EF BF BD in UTF-8.
    EXPECT_EQ(zevUtf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

class ModelTest : public hostnative_test::LiveChainCheck {
protected:
    // The model and the libraries hold cells of their own, so they must go before the base class
    // compares the live count, or those cells would look like leaks.
    void TearDown() override {
        zevModelRef_clearActive();
        zevCell_detachAll();
        LiveChainCheck::TearDown();
    }
};

// Without an active model the getters accept null and answer null or an empty label. Setting one
// gives it a design file with no cells yet.
TEST_F(ModelTest, ActiveModelCarriesItsMasterUnitAndDesignFile) {
    zevModelRef_clearActive();
    EXPECT_EQ(zevModelRef_getActive(), nullptr);
    EXPECT_EQ(zevModelRef_getVornFile(nullptr), nullptr);
    EXPECT_EQ(zevModelRef_getMasterUnitLabel(nullptr), "");
    zevModelRef_setActive("plant.dgn", "m");
    ZVModelRefP model = zevModelRef_getActive();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(zevModelRef_getMasterUnitLabel(model), "m");
    EXPECT_EQ(zevModelRef_getName(model), "plant.dgn");
    ASSERT_NE(zevModelRef_getVornFile(model), nullptr);
    EXPECT_TRUE(zevFile_cellNames(zevModelRef_getVornFile(model)).empty());
}

TEST_F(ModelTest, CellOfTheActiveDesignFileIsACopyTheReceiverFrees) {
    zevModelRef_setActive("plant", "mm");
    ZVFileP design = zevModelRef_getVornFile(zevModelRef_getActive());
    ZVElementDescr* box = hostnative_test::makeBox(1, 1, 1);
    ASSERT_EQ(zevFile_addCell(design, "BOX", box), ZV_SUCCESS);
    // The file has taken its own copy, so the caller still frees the box it built.
    zevElmdscr_freeAll(&box);
    const int live = zevElmdscr_liveCount();
    ZVElementDescr* cell = nullptr;
    ASSERT_EQ(zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                                 u"BOX", nullptr),
              ZV_SUCCESS);
    ASSERT_NE(cell, nullptr);
    // The counter counts chains and not elements: the new cell adds 1 although it has 7 elements,
    // the cell header and six faces.
    EXPECT_EQ(zevElmdscr_liveCount(), live + 1);
    EXPECT_EQ(cell->type, ZvElementType::Cell);
    EXPECT_EQ(cell->name, "BOX");
    EXPECT_EQ(zevElmdscr_elementCount(cell), 7);
    EXPECT_NE(cell, zevFile_findCell(design, "BOX"));
    zevElmdscr_freeAll(&cell);
    // The design file's own cell is still there.
    ASSERT_EQ(zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                                 u"BOX", design),
              ZV_SUCCESS);
    zevElmdscr_freeAll(&cell);
}

TEST_F(ModelTest, MissingCellsGiveAStatusAndNoChain) {
    zevModelRef_clearActive();
    ZVElementDescr* cell = nullptr;
    EXPECT_NE(zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                                 u"BOX", nullptr),
              ZV_SUCCESS);
    zevModelRef_setActive("plant", "mm");
    // An unknown, an empty and a null name. The cast gives the list one element type; a bare
    // nullptr would not deduce.
    for (const char16_t* name : {u"BOX", u"", static_cast<const char16_t*>(nullptr)}) {
        EXPECT_NE(zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                                     name, nullptr),
                  ZV_SUCCESS);
        EXPECT_EQ(cell, nullptr);
    }
}

class LibraryAttachTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        m_dir = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // One object serves as input and output: on success it holds the resolved path. m_attached is
    // emptied first, so after a failure library() cannot answer for an earlier attachment.
    StatusInt attach(const std::string& path) {
        CvFileName name;
        name.SetNameUtf8(path);
        m_attached = CvFileName();
        return zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1) == ZV_SUCCESS
                   ? (m_attached = name, ZV_SUCCESS)
                   : ZV_ERROR;
    }

    ZVFileP library() {
        ZVFileP file = nullptr;
        return zevCell_getLibraryObject(&file, m_attached.GetName(), false) == ZV_SUCCESS ? file : nullptr;
    }

    fs::path m_dir;
    CvFileName m_attached;
};

TEST_F(LibraryAttachTest, FoundAttachedAndItsCellsLookedUp) {
    zevConfig_setVariable("ZV_CELL", hostnative_test::dataDir().string().c_str());
    CvFileName name;
    ASSERT_EQ(zevFile_find(&name, u"sample.clib", u"ZV_CELL", nullptr, 0), ZV_SUCCESS);
    ASSERT_EQ(zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1), ZV_SUCCESS) << zevCellLib_lastError();
    EXPECT_EQ(fs::path(name.GetNameUtf8()), fs::weakly_canonical(hostnative_test::sampleLibrary()));
    ZVFileP lib = nullptr;
    ASSERT_EQ(zevCell_getLibraryObject(&lib, name.GetName(), false), ZV_SUCCESS);
    ASSERT_NE(lib, nullptr);
    ZVElementDescr* cell = nullptr;
    ASSERT_EQ(zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                                 u"FLANGE", lib),
              ZV_SUCCESS);
    EXPECT_EQ(cell->name, "FLANGE");
    zevElmdscr_freeAll(&cell);
    // Attaching again keeps one attachment.
    ASSERT_EQ(zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1), ZV_SUCCESS);
    EXPECT_EQ(zevCell_attachedCount(), 1);
    // This fixture's TearDown does not touch the variables, so the test removes the one it set.
    zevConfig_clear();
}

TEST_F(LibraryAttachTest, MissingOrMalformedLibrariesFailWithoutAttaching) {
    EXPECT_NE(attach((m_dir / "none.clib").string()), ZV_SUCCESS);
    EXPECT_NE(zevCellLib_lastError().find("cannot open"), std::string::npos);
    // The third line has two coordinates instead of the six a line needs, and the message must
    // name that line, counted from 1.
    writeText(m_dir / "bad.clib", "celllib 1\ncell A\nline 1 2\nendcell\n");
    EXPECT_NE(attach((m_dir / "bad.clib").string()), ZV_SUCCESS);
    EXPECT_NE(zevCellLib_lastError().find("line 3"), std::string::npos) << zevCellLib_lastError();
    EXPECT_NE(attach(m_dir.string()), ZV_SUCCESS);  // a directory
    EXPECT_EQ(zevCell_attachedCount(), 0);
    // Starts as a non-null pointer that is never followed, to show that a failed lookup overwrites
    // it with null.
    ZVFileP lib = reinterpret_cast<ZVFileP>(this);
    EXPECT_NE(zevCell_getLibraryObject(&lib, u"bad.clib", false), ZV_SUCCESS);
    EXPECT_EQ(lib, nullptr);
}

TEST_F(LibraryAttachTest, AChangedFileIsReadAgainIntoTheSameLibrary) {
    const fs::path path = m_dir / "lib.clib";
    writeText(path, "celllib 1\ncell OLD\nline 0 0 0 1 1 1\nendcell\n");
    ASSERT_EQ(attach(path.string()), ZV_SUCCESS);
    ZVFileP before = library();
    ASSERT_NE(before, nullptr);
    writeText(path, "celllib 1\ncell NEW\nline 0 0 0 1 1 1\nendcell\ncell NEWER\nendcell\n");
    // Both writes may fall within one tick of the file clock, so the time is moved on to make the
    // change visible.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
    ASSERT_EQ(attach(path.string()), ZV_SUCCESS);
    // The library is refilled in place, so a pointer a caller got earlier stays good, though OLD
    // is gone from it.
    EXPECT_EQ(library(), before);
    EXPECT_EQ(zevFile_cellNames(before), (std::vector<std::string>{"NEW", "NEWER"}));
    // A broken rewrite fails and keeps what was attached.
    writeText(path, "celllib 1\ncell BROKEN\n");
    // Writing set the time back to now; four seconds puts it past the two added before.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(4));
    EXPECT_NE(attach(path.string()), ZV_SUCCESS);
    EXPECT_EQ(zevFile_cellNames(before), (std::vector<std::string>{"NEW", "NEWER"}));
}

TEST_F(LibraryAttachTest, BackslashesInAPathAreDirectorySeparators) {
    const fs::path path = m_dir / "win.clib";
    writeText(path, "celllib 1\ncell A\nendcell\n");
    std::string name = path.string();
    for (char& c : name)
        if (c == '/') c = '\\';
    ASSERT_EQ(attach(name), ZV_SUCCESS);
    EXPECT_EQ(fs::path(m_attached.GetNameUtf8()), fs::weakly_canonical(path));
    EXPECT_NE(library(), nullptr);
}

}  // namespace
