#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "platform/host/native/CellLibraryFormat.h"
#include "platform/host/native/DxfGroups.h"
#include "platform/host/native/DxfText.h"
#include "platform/host/native/ZvCellLibrary.h"
#include "platform/host/native/ZvDxf.h"
#include "platform/host/native/ZvGeometry.h"
#include "platform/host/native/HostInternal.h"
#include "platform/host/native/ZvModel.h"
#include "platform/system/RegularFileReader.h"

namespace {

using zv::detail::DxfError;
using zv::detail::DxfGroup;
using zv::detail::DxfGroups;

constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;
// What the blocks expand to must fit in a cell library.
constexpr std::uint64_t kMaxElements = zv::detail::celllib::kMaxElements;
constexpr std::uint64_t kMaxCells = zv::detail::celllib::kMaxCells;
constexpr int kMaxDepth = int(zv::detail::celllib::kMaxDepth);
constexpr double kMaxMagnitude = zv::detail::celllib::kMaxMagnitude;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr const char* kModelSpace = "*Model_Space";

// The standard palette of colour indices 1..255.
const std::int32_t kAci[255] = {
    0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080,
    0xC0C0C0, 0xFF0000, 0xFF7F7F, 0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F, 0x4C0000,
    0x4C2626, 0x260000, 0x261313, 0xFF3F00, 0xFF9F7F, 0xA52900, 0xA56752, 0x7F1F00,
    0x7F4F3F, 0x4C1300, 0x4C2F26, 0x260900, 0x261713, 0xFF7F00, 0xFFBF7F, 0xA55200,
    0xA57C52, 0x7F3F00, 0x7F5F3F, 0x4C2600, 0x4C3926, 0x261300, 0x261C13, 0xFFBF00,
    0xFFDF7F, 0xA57C00, 0xA59152, 0x7F5F00, 0x7F6F3F, 0x4C3900, 0x4C4226, 0x261C00,
    0x262113, 0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00, 0x7F7F3F, 0x4C4C00,
    0x4C4C26, 0x262600, 0x262613, 0xBFFF00, 0xDFFF7F, 0x7CA500, 0x91A552, 0x5F7F00,
    0x6F7F3F, 0x394C00, 0x424C26, 0x1C2600, 0x212613, 0x7FFF00, 0xBFFF7F, 0x52A500,
    0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00, 0x394C26, 0x132600, 0x1C2613, 0x3FFF00,
    0x9FFF7F, 0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26, 0x092600,
    0x172613, 0x00FF00, 0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00,
    0x264C26, 0x002600, 0x132613, 0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F,
    0x3F7F4F, 0x004C13, 0x264C2F, 0x002609, 0x135817, 0x00FF7F, 0x7FFFBF, 0x00A552,
    0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39, 0x002613, 0x13581C, 0x00FFBF,
    0x7FFFDF, 0x00A57C, 0x52A591, 0x007F5F, 0x3F7F6F, 0x004C39, 0x264C42, 0x00261C,
    0x135858, 0x00FFFF, 0x7FFFFF, 0x00A5A5, 0x52A5A5, 0x007F7F, 0x3F7F7F, 0x004C4C,
    0x264C4C, 0x002626, 0x135858, 0x00BFFF, 0x7FDFFF, 0x007CA5, 0x5291A5, 0x005F7F,
    0x3F6F7F, 0x00394C, 0x26427E, 0x001C26, 0x135858, 0x007FFF, 0x7FBFFF, 0x0052A5,
    0x527CA5, 0x003F7F, 0x3F5F7F, 0x00264C, 0x26397E, 0x001326, 0x131C58, 0x003FFF,
    0x7F9FFF, 0x0029A5, 0x5267A5, 0x001F7F, 0x3F4F7F, 0x00134C, 0x262F7E, 0x000926,
    0x131758, 0x0000FF, 0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F, 0x00004C,
    0x26267E, 0x000026, 0x131358, 0x3F00FF, 0x9F7FFF, 0x2900A5, 0x6752A5, 0x1F007F,
    0x4F3F7F, 0x13004C, 0x2F267E, 0x090026, 0x171358, 0x7F00FF, 0xBF7FFF, 0x5200A5,
    0x7C52A5, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39267E, 0x130026, 0x1C1358, 0xBF00FF,
    0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C, 0x42264C, 0x1C0026,
    0x581358, 0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F, 0x4C004C,
    0x4C264C, 0x260026, 0x581358, 0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291, 0x7F005F,
    0x7F3F6F, 0x4C0039, 0x4C2642, 0x26001C, 0x581358, 0xFF007F, 0xFF7FBF, 0xA50052,
    0xA5527C, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639, 0x260013, 0x58131C, 0xFF003F,
    0xFF7F9F, 0xA50029, 0xA55267, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F, 0x260009,
    0x581317, 0x000000, 0x656565, 0x666666, 0x999999, 0xCCCCCC, 0xFFFFFF,
};

// Colours as an entity gives them: an index, a true colour, or one of the two that defer.
constexpr std::int32_t kByBlock = 0;
constexpr std::int32_t kByLayer = 256;
constexpr std::int32_t kTrueColour = 0x1000000;  // | 0xRRGGBB

DPoint3d add(const DPoint3d& a, const DPoint3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
DPoint3d sub(const DPoint3d& a, const DPoint3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
DPoint3d mul(const DPoint3d& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(const DPoint3d& a, const DPoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
DPoint3d cross(const DPoint3d& a, const DPoint3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const DPoint3d& a) { return std::sqrt(dot(a, a)); }
DPoint3d unit(const DPoint3d& a) { return mul(a, 1.0 / length(a)); }

// The object coordinate system of an extrusion direction (the arbitrary-axis rule).
struct Ocs {
    DPoint3d x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    explicit Ocs(DPoint3d n = {0, 0, 1}) {
        if (n.x == 0 && n.y == 0 && n.z == 1) return;  // the usual case
        const double len = length(n);
        if (!(len > 1e-12) || !std::isfinite(len)) return;
        z = mul(n, 1.0 / len);
        if (std::fabs(z.x) < 1.0 / 64 && std::fabs(z.y) < 1.0 / 64)
            x = unit(cross({0, 1, 0}, z));
        else
            x = unit(cross({0, 0, 1}, z));
        y = unit(cross(z, x));
    }
    DPoint3d World(const DPoint3d& p) const { return add(add(mul(x, p.x), mul(y, p.y)), mul(z, p.z)); }
};

// An affine map, rows of [linear | translation].
struct Affine {
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    static Affine Scale(double s) {
        Affine a;
        for (int i = 0; i < 3; ++i) a.m[i][i] = s;
        return a;
    }
    static Affine Translation(const DPoint3d& t) {
        Affine a;
        a.m[0][3] = t.x;
        a.m[1][3] = t.y;
        a.m[2][3] = t.z;
        return a;
    }
    // Columns x, y, z, then the translation.
    static Affine Columns(const DPoint3d& x, const DPoint3d& y, const DPoint3d& z, const DPoint3d& t) {
        Affine a;
        const DPoint3d c[4] = {x, y, z, t};
        for (int j = 0; j < 4; ++j) {
            a.m[0][j] = c[j].x;
            a.m[1][j] = c[j].y;
            a.m[2][j] = c[j].z;
        }
        return a;
    }
    Affine operator*(const Affine& b) const {
        Affine r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) {
                double v = j == 3 ? m[i][3] : 0;
                for (int k = 0; k < 3; ++k) v += m[i][k] * b.m[k][j];
                r.m[i][j] = v;
            }
        return r;
    }
    DPoint3d Point(const DPoint3d& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
};

// Chains made for a cell that is not made yet: freed unless handed over (the list cleared).
struct OwnedChains {
    std::vector<ZVElementDescr*> chains;
    OwnedChains() = default;
    OwnedChains(const OwnedChains&) = delete;
    OwnedChains& operator=(const OwnedChains&) = delete;
    ~OwnedChains() {
        for (auto*& e : chains) zevElmdscr_freeAll(&e);
    }
};

enum class PrimKind : std::uint8_t { Line, LineString, Outline, Face, Arc, Text, Insert };

// One element of a block, in the block's coordinates; its numbers live in the reader's pool.
struct Prim {
    PrimKind kind;
    bool filled;          // Arc: a face; Text: an attribute definition
    std::int32_t colour;  // as the entity gives it (kByLayer, kByBlock, an index, a true colour)
    std::int32_t layer;
    std::uint32_t first;  // into the number pool
    std::uint32_t count;  // points of a point list; Insert: columns; Text: its alignment
    std::uint32_t extra;  // Insert: rows; Text: index of its string
    std::int32_t ref;     // Insert: the block (resolved after reading), -1 when missing
};

struct Layer {
    std::string name;
    std::int32_t colour = ZV_COLOR_DEFAULT;  // resolved
    bool hidden = false;                     // turned off or frozen
    bool frozen = false;
};

struct Block {
    std::string name;
    std::string key;  // the name as inserts find it (case-insensitive)
    DPoint3d base{0, 0, 0};
    int units = 0;  // the block's own insertion units, 0 for the drawing's
    bool anonymous = false;
    bool model = false;
    std::vector<Prim> prims;
    std::vector<std::uint32_t> insertNames;  // per Insert prim in order: string index of the block name
    std::map<std::string, std::size_t, std::less<>> taken, skipped;
    std::string cellName;
    // Expansion, worked out once every block is read.
    int state = 0;  // 0 not visited, 1 being visited, 2 done
    std::uint64_t elements = 0, cells = 0;
    int depth = 0;
};

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return r;
}

std::uint64_t saturated(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
std::uint64_t product(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0) return 0;
    return a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

double metresPer(int units, std::string* name) {
    struct Unit {
        const char* name;
        double metres;
    };
    static const Unit table[] = {
        {"none", 1},          {"inches", 0.0254},       {"feet", 0.3048},          {"miles", 1609.344},
        {"millimetres", 1e-3}, {"centimetres", 1e-2},    {"metres", 1},             {"kilometres", 1e3},
        {"microinches", 2.54e-8}, {"mils", 2.54e-5},     {"yards", 0.9144},         {"angstroms", 1e-10},
        {"nanometres", 1e-9}, {"microns", 1e-6},         {"decimetres", 0.1},       {"decametres", 10},
        {"hectometres", 100}, {"gigametres", 1e9},       {"astronomical units", 1.495978707e11},
        {"light years", 9.4607304725808e15}, {"parsecs", 3.0856775814913673e16},
        {"US survey feet", 1200.0 / 3937}, {"US survey inches", 100.0 / 3937}, {"US survey yards", 3600.0 / 3937},
        {"US survey miles", 6336000.0 / 3937}};
    if (units < 0 || units >= int(sizeof table / sizeof table[0])) units = 0;
    if (name) *name = table[units].name;
    return table[units].metres;
}

// The groups of one entity: its type (the 0 group) and what follows up to the next 0 group.
struct Entity {
    DxfGroup head;
    std::vector<DxfGroup> groups;

    const DxfGroup* Find(int code) const {
        for (const auto& g : groups)
            if (g.code == code) return &g;
        return nullptr;
    }
    double Number(int code, double otherwise = 0) const {
        const DxfGroup* g = Find(code);
        return g ? g->number : otherwise;
    }
    std::int64_t Integer(int code, std::int64_t otherwise = 0) const {
        const DxfGroup* g = Find(code);
        return g ? g->integer : otherwise;
    }
    DPoint3d Point(int code, DPoint3d otherwise = {0, 0, 0}) const {
        const DxfGroup* g = Find(code);
        if (!g) return otherwise;
        return {g->number, Number(code + 10), Number(code + 20)};
    }
    DPoint3d Extrusion() const { return Point(210, {0, 0, 1}); }
};

class Reader {
public:
    Reader(const char* data, std::size_t size, const std::string& name)
        : m_groups(data, size), m_name(name), m_size(size) {}

    // Reads the whole file and checks what it would make; the file's bytes are not used after.
    void Read(ZVDxfReport* report) {
        Layer zero;
        zero.name = "0";
        m_layers.push_back(zero);
        m_layerIndex["0"] = 0;
        Block model;
        model.name = kModelSpace;
        model.model = true;
        m_modelSpace = NewBlock(std::move(model));
        Sections();
        Resolve();
        Name();
        Bound();
        if (report) Report(*report);
    }

private:
    // --- reading ---
    [[noreturn]] void Fail(const DxfGroup& at, const std::string& what) const { m_groups.Fail(at, what); }

    bool Next(DxfGroup& g) { return m_groups.Next(g); }

    static std::string Shown(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    void Expect(DxfGroup& g, const char* what) {
        if (!Next(g)) m_groups.FailHere(std::string("the file ends where ") + what + " should follow (truncated?)");
    }

    std::string Decode(std::string_view raw) const { return zv::detail::dxfDecode(raw, m_utf8, m_codePage); }

    void Sections() {
        // About one number for every twelve bytes of a drawing: reserved once, not regrown.
        m_numbers.reserve(std::min<std::size_t>(m_size / 12, std::size_t(1) << 26));
        DxfGroup g;
        bool ended = false;
        while (Next(g)) {
            if (g.code == 999) continue;
            if (g.code != 0) Fail(g, "out of place: a section starts with 0 SECTION");
            if (g.text == "EOF") {
                ended = true;
                break;
            }
            if (g.text != "SECTION") Fail(g, "out of place: \"" + zv::detail::dxfPrintable(g.text) + "\" outside a section");
            DxfGroup name;
            Expect(name, "the section's name");
            if (name.code != 2) Fail(name, "out of place: a section's name (group code 2) should follow 0 SECTION");
            if (name.text == "HEADER") Header();
            else if (name.text == "TABLES") Tables();
            else if (name.text == "BLOCKS") Blocks();
            else if (name.text == "ENTITIES") EntitiesSection();
            else SkipSection();
        }
        if (!ended) m_groups.FailHere("the file ends without 0 EOF (truncated?)");
    }

    // Reads the next 0 group and the groups up to the one after; false at the end of the data.
    // geometry: the numbers are coordinates, sizes and angles of what is drawn, each below 1e15.
    bool ReadEntity(Entity& e, bool geometry = false) {
        if (!Next(e.head)) return false;
        if (e.head.code != 0) Fail(e.head, "out of place: an entity starts with group code 0");
        e.groups.clear();
        for (;;) {
            DxfGroup& g = e.groups.emplace_back();
            if (!Next(g)) {
                e.groups.pop_back();
                break;
            }
            if (g.code == 0) {
                m_groups.PutBack(g);
                e.groups.pop_back();
                break;
            }
            if (geometry && std::fabs(g.number) >= kMaxMagnitude)
                Fail(g, "the value " + Shown(g.number) + " is out of range (1e15 or more)");
            if (e.groups.size() > 2000000) Fail(g, "an entity of more than 2000000 groups");
        }
        return true;
    }

    void MustRead(Entity& e, bool geometry = false) {
        if (!ReadEntity(e, geometry)) m_groups.FailHere("the file ends inside a section, without 0 ENDSEC (truncated?)");
    }

    void SkipSection() {
        Entity e;
        for (;;) {
            MustRead(e);
            if (e.head.text == "ENDSEC") return;
        }
    }

    void Header() {
        DxfGroup g, variable;
        bool haveVariable = false;
        for (;;) {
            Expect(g, "the header's variables");
            if (g.code == 0) {
                if (g.text != "ENDSEC") Fail(g, "out of place in the header");
                return;
            }
            if (g.code == 9) {
                variable = g;
                haveVariable = true;
                continue;
            }
            if (!haveVariable) Fail(g, "out of place: a header value before its variable (group code 9)");
            if (variable.text == "$ACADVER" && g.code == 1) {
                m_version = zv::detail::dxfPrintable(g.text, 16);
                m_utf8 = m_version >= "AC1021";
            } else if (variable.text == "$DWGCODEPAGE" && g.code == 3) {
                m_codePage = zv::detail::dxfCodePage(g.text);
            } else if (variable.text == "$INSUNITS" && g.code == 70) {
                m_units = int(g.integer);
            }
        }
    }

    void Tables() {
        Entity e;
        for (;;) {
            MustRead(e);
            if (e.head.text == "ENDSEC") return;
            if (e.head.text == "LAYER") {
                const DxfGroup* name = e.Find(2);
                if (!name) continue;  // the table's own head
                Layer layer;
                layer.name = Decode(name->text);
                const std::int64_t colour = e.Integer(62, 7);
                const std::int64_t flags = e.Integer(70, 0);
                layer.frozen = (flags & 1) != 0;
                layer.hidden = colour < 0 || layer.frozen;
                if (const DxfGroup* rgb = e.Find(420))
                    layer.colour = std::int32_t(rgb->integer & 0xFFFFFF);
                else
                    layer.colour = Resolved(std::int32_t(std::llabs(colour)));
                const std::string key = upper(layer.name);
                auto it = m_layerIndex.find(key);
                if (it != m_layerIndex.end())
                    m_layers[std::size_t(it->second)] = layer;
                else {
                    m_layerIndex[key] = std::int32_t(m_layers.size());
                    m_layers.push_back(layer);
                }
            } else if (e.head.text == "BLOCK_RECORD") {
                if (const DxfGroup* name = e.Find(2)) m_blockUnits[upper(Decode(name->text))] = int(e.Integer(70, 0));
            }
        }
    }

    void Blocks() {
        Entity e;
        for (;;) {
            MustRead(e);
            if (e.head.text == "ENDSEC") return;
            if (e.head.text != "BLOCK") Fail(e.head, "out of place: \"" + zv::detail::dxfPrintable(e.head.text) + "\" outside a block");
            const DxfGroup* name = e.Find(2);
            if (!name) Fail(e.head, "a block without a name (group code 2)");
            Block block;
            block.name = Decode(name->text);
            block.key = upper(block.name);
            block.base = e.Point(10);
            const std::int64_t flags = e.Integer(70, 0);
            block.anonymous = !block.name.empty() && block.name[0] == '*';
            if (flags & (4 | 32)) block.anonymous = true;  // external references: nothing to draw here
            if (block.key == "*MODEL_SPACE" || block.key == "$MODEL_SPACE") {
                ReadBlockEntities(m_modelSpace, "ENDBLK");
                continue;
            }
            if (m_blockIndex.count(block.key)) Fail(*name, "block \"" + block.name + "\" is defined twice");
            const std::size_t index = NewBlock(std::move(block));
            ReadBlockEntities(index, "ENDBLK");
        }
    }

    void EntitiesSection() { ReadBlockEntities(m_modelSpace, "ENDSEC"); }

    std::size_t NewBlock(Block block) {
        if (m_blocks.size() >= 1000000) m_groups.FailHere("more than 1000000 blocks");
        if (!block.model) m_blockIndex[block.key] = m_blocks.size();
        m_blocks.push_back(std::move(block));
        return m_blocks.size() - 1;
    }

    void ReadBlockEntities(std::size_t block, const char* end) {
        Entity e;
        MustRead(e, true);
        for (;;) {
            if (e.head.text == end) return;
            if (e.head.text == "ENDSEC" || e.head.text == "ENDBLK" || e.head.text == "BLOCK" || e.head.text == "SECTION")
                Fail(e.head, "out of place: \"" + zv::detail::dxfPrintable(e.head.text) + "\" before " + end);
            if (!EntityOf(block, e)) MustRead(e, true);
        }
    }

    // Takes the entity into the block; true when it has read the entity that follows into e.
    bool EntityOf(std::size_t blockIndex, Entity& e) {
        const std::string printable = zv::detail::dxfPrintable(e.head.text);
        const std::string_view type = printable;
        if (m_blocks[blockIndex].model && e.Integer(67, 0) == 1) {
            Skip(blockIndex, std::string(type) + " (paper space)");
            if (type == "POLYLINE" || (type == "INSERT" && e.Integer(66, 0) == 1)) FollowersOf(e, nullptr);
            return false;
        }
        if (type == "POLYLINE") {
            Entity head = e;
            std::vector<Entity> vertices;
            FollowersOf(e, &vertices);
            Polyline(blockIndex, head, vertices);
            return false;
        }
        if (type == "INSERT") {
            Entity head = e;
            std::vector<Entity> attributes;
            if (e.Integer(66, 0) == 1) FollowersOf(e, &attributes);
            Insert(blockIndex, head);
            for (const Entity& a : attributes) Text(blockIndex, a, "ATTRIB");
            return false;
        }
        bool taken = true;
        if (type == "LINE") taken = Line(blockIndex, e);
        else if (type == "POINT") taken = PointEntity(blockIndex, e);
        else if (type == "CIRCLE" || type == "ARC") taken = Circular(blockIndex, e, type == "ARC");
        else if (type == "ELLIPSE") taken = Ellipse(blockIndex, e);
        else if (type == "LWPOLYLINE") taken = LwPolyline(blockIndex, e);
        else if (type == "3DFACE") taken = Face(blockIndex, e, false);
        else if (type == "SOLID" || type == "TRACE") taken = Face(blockIndex, e, true);
        else if (type == "TEXT" || type == "ATTDEF" || type == "ATTRIB") return Text(blockIndex, e, std::string(type)), false;
        else if (type == "MTEXT") taken = MText(blockIndex, e);
        else if (type == "DIMENSION") taken = Dimension(blockIndex, e);
        else if (type == "SPLINE") taken = Spline(blockIndex, e);
        else if (type == "HATCH") taken = Hatch(blockIndex, e);
        else {
            Skip(blockIndex, type);
            return false;
        }
        if (taken) Take(blockIndex, type);
        else Skip(blockIndex, type);
        return false;
    }

    // The VERTEX or ATTRIB entities after a POLYLINE or an INSERT, up to SEQEND.
    void FollowersOf(Entity& e, std::vector<Entity>* followers) {
        for (;;) {
            MustRead(e, true);
            if (e.head.text == "SEQEND") return;
            if (e.head.text != "VERTEX" && e.head.text != "ATTRIB")
                Fail(e.head, "out of place: \"" + zv::detail::dxfPrintable(e.head.text) + "\" before SEQEND");
            if (followers) {
                if (followers->size() >= 1000000) Fail(e.head, "more than 1000000 vertices");
                followers->push_back(e);
            }
        }
    }

    void Take(std::size_t block, std::string_view type) { Count(m_blocks[block].taken, type); }
    void Skip(std::size_t block, std::string_view type) { Count(m_blocks[block].skipped, type); }

    static void Count(std::map<std::string, std::size_t, std::less<>>& counts, std::string_view type) {
        auto it = counts.find(type);
        if (it == counts.end()) it = counts.emplace(std::string(type), 0).first;
        ++it->second;
    }

    std::int32_t LayerOf(const Entity& e) {
        const DxfGroup* g = e.Find(8);
        if (!g) return 0;
        if (g->text == m_lastLayer) return m_lastLayerIndex;  // entities come in runs of one layer
        m_lastLayer = std::string(g->text);
        m_lastLayerIndex = FindLayer(g->text);
        return m_lastLayerIndex;
    }

    std::int32_t FindLayer(std::string_view raw) {
        const std::string name = Decode(raw);
        const std::string key = upper(name);
        auto it = m_layerIndex.find(key);
        if (it != m_layerIndex.end()) return it->second;
        Layer layer;
        layer.name = name;
        layer.colour = ZV_COLOR_DEFAULT;
        m_layerIndex[key] = std::int32_t(m_layers.size());
        m_layers.push_back(layer);
        return std::int32_t(m_layers.size() - 1);
    }

    static std::int32_t ColourOf(const Entity& e) {
        if (const DxfGroup* rgb = e.Find(420)) return kTrueColour | std::int32_t(rgb->integer & 0xFFFFFF);
        const std::int64_t index = e.Integer(62, kByLayer);
        if (index == kByBlock || index == kByLayer) return std::int32_t(index);
        if (index < 0 || index > 255) return kByLayer;
        return std::int32_t(index);
    }

    // The colour an index or true colour stands for; 7 (white or black, after the background) and
    // anything else are the view's own.
    static std::int32_t Resolved(std::int32_t colour) {
        if (colour & kTrueColour) return colour & 0xFFFFFF;
        if (colour >= 1 && colour <= 255 && colour != 7) return kAci[colour - 1];
        return ZV_COLOR_DEFAULT;
    }

    std::uint32_t Numbers(std::initializer_list<double> values) {
        const std::size_t first = m_numbers.size();
        if (first + values.size() > UINT32_MAX) m_groups.FailHere("too many coordinates");
        m_numbers.insert(m_numbers.end(), values);
        return std::uint32_t(first);
    }

    void AddPrim(std::size_t block, const Entity& e, PrimKind kind, std::uint32_t first, std::uint32_t count,
                 bool filled = false, std::uint32_t extra = 0) {
        m_blocks[block].prims.push_back(Prim{kind, filled, ColourOf(e), LayerOf(e), first, count, extra, -1});
        if (++m_prims > 20000000) m_groups.FailHere("more than 20000000 elements");
    }

    std::uint32_t PointList(const std::vector<DPoint3d>& points) {
        const std::uint32_t first = std::uint32_t(m_numbers.size());
        if (m_numbers.size() + 3 * points.size() > UINT32_MAX) m_groups.FailHere("too many coordinates");
        for (const auto& p : points) m_numbers.insert(m_numbers.end(), {p.x, p.y, p.z});
        return first;
    }

    bool Line(std::size_t block, const Entity& e) {
        const DPoint3d a = e.Point(10), b = e.Point(11);
        AddPrim(block, e, PrimKind::Line, Numbers({a.x, a.y, a.z, b.x, b.y, b.z}), 2);
        return true;
    }

    bool PointEntity(std::size_t block, const Entity& e) {
        const DPoint3d a = e.Point(10);
        AddPrim(block, e, PrimKind::Line, Numbers({a.x, a.y, a.z, a.x, a.y, a.z}), 2);
        return true;
    }

    void ArcPrim(std::size_t block, const Entity& e, const DPoint3d& c, const DPoint3d& u, const DPoint3d& v,
                 double start, double sweep, bool filled = false) {
        AddPrim(block, e, PrimKind::Arc, Numbers({c.x, c.y, c.z, u.x, u.y, u.z, v.x, v.y, v.z, start, sweep}), 0,
                filled);
    }

    static double SweepOf(double start, double end, double turn) {
        double sweep = std::fmod(end - start, turn);
        if (sweep <= 1e-12 * turn) sweep += turn;
        return sweep;
    }

    bool Circular(std::size_t block, const Entity& e, bool arc) {
        const double r = e.Number(40);
        if (!(r > 0)) return false;
        const Ocs ocs(e.Extrusion());
        const DPoint3d c = ocs.World(e.Point(10));
        double start = 0, sweep = kTwoPi;
        if (arc) {
            const double s = e.Number(50), t = e.Number(51);
            start = std::fmod(s, 360.0) * kRadiansPerDegree;
            sweep = SweepOf(s, t, 360.0) * kRadiansPerDegree;
        }
        ArcPrim(block, e, c, mul(ocs.x, r), mul(ocs.y, r), start, sweep);
        return true;
    }

    bool Ellipse(std::size_t block, const Entity& e) {
        const DPoint3d c = e.Point(10), major = e.Point(11);
        const double ratio = e.Number(40, 1);
        const DPoint3d n = e.Extrusion();
        if (!(length(major) > 0) || !(ratio > 0) || !(length(cross(n, major)) > 0)) return false;
        const DPoint3d minor = mul(unit(cross(n, major)), length(major) * ratio);
        const double start = e.Number(41, 0), end = e.Number(42, kTwoPi);
        const double sweep = std::fabs(std::fabs(end - start) - kTwoPi) < 1e-9 ? kTwoPi : SweepOf(start, end, kTwoPi);
        ArcPrim(block, e, c, major, minor, std::fmod(start, kTwoPi), sweep);
        return true;
    }

    struct Vertex {
        double x, y, bulge;
    };

    // The arc of a bulged segment from a to b (apart): the bulge is the tangent of a quarter of
    // the angle it turns through, counter-clockwise when positive.
    struct BulgeArc {
        double cx, cy, radius, start, sweep;
        BulgeArc(const Vertex& a, const Vertex& b) {
            const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
            sweep = 4 * std::atan(a.bulge);
            radius = chord * (1 + a.bulge * a.bulge) / (4 * std::fabs(a.bulge));
            const double offset = (a.bulge > 0 ? 1 : -1) * (radius - std::fabs(a.bulge) * chord / 2);
            cx = (a.x + b.x) / 2 - dy / chord * offset;
            cy = (a.y + b.y) / 2 + dx / chord * offset;
            start = std::atan2(a.y - cy, a.x - cx);
        }
    };

    // A 2-D polyline in its plane: straight runs as line strings, bulged segments as arcs.
    bool Polyline2d(std::size_t block, const Entity& e, const std::vector<Vertex>& vertices, bool closed,
                    double elevation, const DPoint3d& extrusion) {
        const Ocs ocs(extrusion);
        auto world = [&](double x, double y) { return ocs.World({x, y, elevation}); };
        const std::size_t n = vertices.size();
        if (n == 0) return false;
        if (n == 1) {
            const DPoint3d p = world(vertices[0].x, vertices[0].y);
            AddPrim(block, e, PrimKind::Line, Numbers({p.x, p.y, p.z, p.x, p.y, p.z}), 2);
            return true;
        }
        bool bulged = false;
        const std::size_t segments = closed ? n : n - 1;
        for (std::size_t i = 0; i < segments; ++i) bulged = bulged || std::fabs(vertices[i].bulge) > 1e-12;
        std::vector<DPoint3d> run;
        if (!bulged) {
            for (const auto& v : vertices) run.push_back(world(v.x, v.y));
            const bool outline = closed && n >= 3;
            if (closed && !outline) run.push_back(run.front());
            AddPrim(block, e, outline ? PrimKind::Outline : PrimKind::LineString, PointList(run),
                    std::uint32_t(run.size()));
            return true;
        }
        auto flush = [&] {
            if (run.size() >= 2) AddPrim(block, e, PrimKind::LineString, PointList(run), std::uint32_t(run.size()));
            run.clear();
        };
        for (std::size_t i = 0; i < segments; ++i) {
            const Vertex& a = vertices[i];
            const Vertex& b = vertices[(i + 1) % n];
            const double chord = std::hypot(b.x - a.x, b.y - a.y);
            if (std::fabs(a.bulge) <= 1e-12 || !(chord > 0)) {
                if (run.empty()) run.push_back(world(a.x, a.y));
                run.push_back(world(b.x, b.y));
                continue;
            }
            flush();
            const BulgeArc arc(a, b);
            ArcPrim(block, e, world(arc.cx, arc.cy), mul(ocs.x, arc.radius), mul(ocs.y, arc.radius), arc.start,
                    arc.sweep);
        }
        flush();
        return true;
    }

    bool LwPolyline(std::size_t block, const Entity& e) {
        std::vector<Vertex> vertices;
        for (std::size_t i = 0; i < e.groups.size(); ++i) {
            const DxfGroup& g = e.groups[i];
            if (g.code == 10) vertices.push_back({g.number, 0, 0});
            else if (g.code == 20 || g.code == 42) {
                if (vertices.empty()) Fail(g, "out of place: before the first vertex (group code 10)");
                (g.code == 20 ? vertices.back().y : vertices.back().bulge) = g.number;
            }
        }
        if (vertices.size() > 100000) Fail(e.head, "a polyline of more than 100000 vertices");
        return Polyline2d(block, e, vertices, (e.Integer(70, 0) & 1) != 0, e.Number(38, 0), e.Extrusion());
    }

    void Polyline(std::size_t block, const Entity& head, const std::vector<Entity>& vertices) {
        const std::int64_t flags = head.Integer(70, 0);
        if (vertices.size() > 100000) Fail(head.head, "a polyline of more than 100000 vertices");
        bool taken = false;
        if (flags & 64) taken = Polyface(block, head, vertices);
        else if (flags & 16) taken = PolygonMesh(block, head, vertices, flags);
        else if (flags & 8) {
            std::vector<DPoint3d> points;
            for (const Entity& v : vertices)
                if (!(v.Integer(70, 0) & 16)) points.push_back(v.Point(10));
            const bool closed = (flags & 1) != 0 && points.size() >= 3;
            if (points.size() == 1) points.push_back(points.front());
            if (points.size() >= 2) {
                AddPrim(block, head, closed ? PrimKind::Outline : PrimKind::LineString, PointList(points),
                        std::uint32_t(points.size()));
                taken = true;
            }
        } else {
            std::vector<Vertex> points;
            for (const Entity& v : vertices)
                if (!(v.Integer(70, 0) & 16)) {
                    const DPoint3d p = v.Point(10);
                    points.push_back({p.x, p.y, v.Number(42, 0)});
                }
            taken = Polyline2d(block, head, points, (flags & 1) != 0, head.Point(10).z, head.Extrusion());
        }
        if (taken) Take(block, "POLYLINE");
        else Skip(block, "POLYLINE");
    }

    bool FacePrim(std::size_t block, const Entity& e, std::vector<DPoint3d> corners) {
        while (corners.size() > 1) {
            const DPoint3d& a = corners.front();
            const DPoint3d& b = corners.back();
            if (a.x != b.x || a.y != b.y || a.z != b.z) break;
            corners.pop_back();
        }
        // Repeated corners in a row (a triangle given as four) are one corner.
        std::vector<DPoint3d> distinct;
        for (const auto& p : corners)
            if (distinct.empty() || p.x != distinct.back().x || p.y != distinct.back().y || p.z != distinct.back().z)
                distinct.push_back(p);
        if (distinct.size() < 3) return false;
        AddPrim(block, e, PrimKind::Face, PointList(distinct), std::uint32_t(distinct.size()), true);
        return true;
    }

    bool Polyface(std::size_t block, const Entity& head, const std::vector<Entity>& vertices) {
        std::vector<DPoint3d> points;
        bool any = false;
        for (const Entity& v : vertices) {
            const std::int64_t flags = v.Integer(70, 0);
            if ((flags & 64) && (flags & 128)) {
                points.push_back(v.Point(10));
                continue;
            }
            if (!(flags & 128)) continue;
            std::vector<DPoint3d> corners;
            for (int code : {71, 72, 73, 74}) {
                const std::int64_t index = std::llabs(v.Integer(code, 0));
                if (index == 0) continue;
                if (std::size_t(index) > points.size()) Fail(v.head, "a face refers to vertex " + std::to_string(index) + " of " + std::to_string(points.size()));
                corners.push_back(points[std::size_t(index - 1)]);
            }
            any = FacePrim(block, head, corners) || any;
        }
        return any;
    }

    bool PolygonMesh(std::size_t block, const Entity& head, const std::vector<Entity>& vertices, std::int64_t flags) {
        const std::int64_t m = head.Integer(71, 0), n = head.Integer(72, 0);
        if (m < 2 || n < 2 || m > 100000 || n > 100000 || std::uint64_t(m) * std::uint64_t(n) != vertices.size())
            return false;
        const bool closedM = (flags & 1) != 0, closedN = (flags & 32) != 0;
        auto at = [&](std::int64_t i, std::int64_t j) { return vertices[std::size_t((i % m) * n + (j % n))].Point(10); };
        bool any = false;
        for (std::int64_t i = 0; i < (closedM ? m : m - 1); ++i)
            for (std::int64_t j = 0; j < (closedN ? n : n - 1); ++j)
                any = FacePrim(block, head, {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)}) || any;
        return any;
    }

    bool Face(std::size_t block, const Entity& e, bool planar) {
        DPoint3d p[4] = {e.Point(10), e.Point(11), e.Point(12), e.Point(13, e.Point(12))};
        if (planar) {
            const Ocs ocs(e.Extrusion());
            for (auto& q : p) q = ocs.World(q);
            std::swap(p[2], p[3]);  // corners come in a zigzag
        }
        return FacePrim(block, e, {p[0], p[1], p[2], p[3]});
    }

    // A text element from a position and the text's baseline and up vectors.
    bool TextPrim(std::size_t block, const Entity& e, std::string text, const DPoint3d& at, const DPoint3d& along,
                  const DPoint3d& up, int align) {
        if (text.size() > zv::detail::kMaxTextBytes) {
            std::size_t cut = zv::detail::kMaxTextBytes;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
            text.resize(cut);
        }
        if (text.find_first_not_of(" \n") == std::string::npos) return false;
        if (!(length(cross(along, up)) > 0)) return false;
        const std::uint32_t index = std::uint32_t(m_texts.size());
        m_texts.push_back(std::move(text));
        AddPrim(block, e, PrimKind::Text,
                Numbers({at.x, at.y, at.z, along.x, along.y, along.z, up.x, up.y, up.z}), std::uint32_t(align), false,
                index);
        return true;
    }

    void Text(std::size_t block, const Entity& e, const std::string& type) {
        const DxfGroup* value = e.Find(1);
        const double height = e.Number(40, 1);
        bool taken = false;
        if (value && height > 0) {
            const Ocs ocs(e.Extrusion());
            const double rotation = e.Number(50, 0) * kRadiansPerDegree;
            const double width = e.Number(41, 1) > 0 ? e.Number(41, 1) : 1;
            const std::int64_t mirror = e.Integer(71, 0);
            // 72 and 73 come twice in attributes (AcDbAttribute holds 73 as the field length).
            std::int64_t h = e.Integer(72, 0), v = 0;
            for (const auto& g : e.groups)
                if (g.code == 74 && type != "TEXT") v = g.integer;
                else if (g.code == 73 && type == "TEXT") v = g.integer;
            if (h > 2) h = h == 4 ? 1 : 0;  // middle: centred; aligned and fitted: from the left
            if (v < 0 || v > 3) v = 0;
            if (e.Integer(72, 0) == 4) v = 2;
            const bool aligned = h != 0 || v != 0;
            const DPoint3d position = ocs.World(aligned ? e.Point(11, e.Point(10)) : e.Point(10));
            const double c = std::cos(rotation), s = std::sin(rotation);
            DPoint3d along = mul(add(mul(ocs.x, c), mul(ocs.y, s)), height * width);
            DPoint3d up = mul(add(mul(ocs.x, -s), mul(ocs.y, c)), height);
            if (mirror & 2) along = mul(along, -1);
            if (mirror & 4) up = mul(up, -1);
            const int align = int(h) + int(v) * 3;
            taken = TextPrim(block, e, zv::detail::dxfPlainText(Decode(value->text)), position, along, up, align);
            // An attribute definition shows in its block alone; an insert shows its attributes.
            if (taken && type == "ATTDEF") m_blocks[block].prims.back().filled = true;
        }
        if (taken) Take(block, type);
        else Skip(block, type);
    }

    bool MText(std::size_t block, const Entity& e) {
        std::string raw;
        for (const auto& g : e.groups)
            if (g.code == 3) raw += g.text;
        if (const DxfGroup* last = e.Find(1)) raw += last->text;
        const double height = e.Number(40, 1);
        if (!(height > 0)) return false;
        const DPoint3d n = unit(e.Extrusion().x == 0 && e.Extrusion().y == 0 && e.Extrusion().z == 0 ? DPoint3d{0, 0, 1} : e.Extrusion());
        const Ocs ocs(n);
        DPoint3d direction;
        if (e.Find(11)) {
            direction = e.Point(11);
        } else {
            const double rotation = e.Number(50, 0) * kRadiansPerDegree;
            direction = add(mul(ocs.x, std::cos(rotation)), mul(ocs.y, std::sin(rotation)));
        }
        direction = sub(direction, mul(n, dot(direction, n)));
        if (!(length(direction) > 0)) direction = ocs.x;
        const DPoint3d along = mul(unit(direction), height);
        const DPoint3d up = mul(unit(cross(n, direction)), height);
        std::int64_t attachment = e.Integer(71, 1);
        if (attachment < 1 || attachment > 9) attachment = 1;
        const int h = int((attachment - 1) % 3);
        const int rowOf[3] = {ZV_TEXT_TOP, ZV_TEXT_MIDDLE, ZV_TEXT_BOTTOM};
        return TextPrim(block, e, zv::detail::dxfPlainMText(Decode(raw)), e.Point(10), along, up,
                        h + rowOf[(attachment - 1) / 3]);
    }

    // An insert: its transform from the block's coordinates into the parent's.
    void Insert(std::size_t block, const Entity& e) {
        const DxfGroup* name = e.Find(2);
        if (!name) {
            Skip(block, "INSERT");
            return;
        }
        const Ocs ocs(e.Extrusion());
        const double sx = e.Number(41, 1), sy = e.Number(42, 1), sz = e.Number(43, 1);
        const double rotation = e.Number(50, 0) * kRadiansPerDegree;
        const double c = std::cos(rotation), s = std::sin(rotation);
        const DPoint3d xAxis = add(mul(ocs.x, c), mul(ocs.y, s)), yAxis = add(mul(ocs.x, -s), mul(ocs.y, c));
        const DPoint3d at = ocs.World(e.Point(10));
        const std::int64_t columns = std::max<std::int64_t>(1, e.Integer(70, 1));
        const std::int64_t rows = std::max<std::int64_t>(1, e.Integer(71, 1));
        const DPoint3d columnStep = mul(xAxis, e.Number(44, 0)), rowStep = mul(yAxis, e.Number(45, 0));
        const Affine placed = Affine::Columns(mul(xAxis, sx), mul(yAxis, sy), mul(ocs.z, sz), at);
        const std::uint32_t first = Numbers({});
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) m_numbers.push_back(placed.m[i][j]);
        m_numbers.insert(m_numbers.end(), {columnStep.x, columnStep.y, columnStep.z, rowStep.x, rowStep.y, rowStep.z});
        AddPrim(block, e, PrimKind::Insert, first, std::uint32_t(std::min<std::int64_t>(columns, 1 << 30)), false,
                std::uint32_t(std::min<std::int64_t>(rows, 1 << 30)));
        m_blocks[block].insertNames.push_back(std::uint32_t(m_texts.size()));
        m_texts.push_back(Decode(name->text));
        Take(block, columns * rows > 1 ? "MINSERT" : "INSERT");
    }

    bool Dimension(std::size_t block, const Entity& e) {
        const DxfGroup* name = e.Find(2);
        if (!name) return false;
        const std::uint32_t first = Numbers({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
        AddPrim(block, e, PrimKind::Insert, first, 1, false, 1);
        m_blocks[block].insertNames.push_back(std::uint32_t(m_texts.size()));
        m_texts.push_back(Decode(name->text));
        return true;
    }

    // Points of the curve f over [0, 1], in segments fine enough that no chord strays more than
    // a thousandth of `extent` from the curve between its ends.
    template <typename Curve>
    static std::vector<DPoint3d> Flattened(Curve&& f, double extent, std::size_t least) {
        constexpr std::size_t kMostSegments = 99999;  // a line string holds 100000 points
        const double tolerance = extent / 1000;
        std::vector<DPoint3d> points;
        for (std::size_t n = std::clamp<std::size_t>(least, 8, kMostSegments);; n = std::min(2 * n, kMostSegments)) {
            points.clear();
            for (std::size_t i = 0; i <= n; ++i) points.push_back(f(double(i) / double(n)));
            bool fine = true;
            for (std::size_t i = 0; i < n && fine; ++i) {
                const DPoint3d mid = f((double(i) + 0.5) / double(n));
                const DPoint3d chord = mul(add(points[i], points[i + 1]), 0.5);
                fine = length(sub(mid, chord)) <= tolerance;
            }
            if (fine || n >= 16384 || n == kMostSegments) return points;
        }
    }

    static double Extent(const std::vector<DPoint3d>& points) {
        DPoint3d lo = points.front(), hi = points.front();
        for (const auto& p : points) {
            lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
            hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
        }
        return length(sub(hi, lo));
    }

    // A B-spline (rational when it has weights) at parameter t, by de Boor's algorithm.
    static DPoint3d DeBoor(const std::vector<DPoint3d>& control, const std::vector<double>& weights,
                           const std::vector<double>& knots, int degree, double t) {
        const std::size_t n = control.size();
        std::size_t k = std::size_t(degree);
        while (k + 1 < n && knots[k + 1] <= t) ++k;
        double h[12][4];
        for (int j = 0; j <= degree; ++j) {
            const std::size_t i = k - std::size_t(degree) + std::size_t(j);
            const double w = weights[i];
            h[j][0] = control[i].x * w;
            h[j][1] = control[i].y * w;
            h[j][2] = control[i].z * w;
            h[j][3] = w;
        }
        for (int r = 1; r <= degree; ++r)
            for (int j = degree; j >= r; --j) {
                const std::size_t i = k - std::size_t(degree) + std::size_t(j);
                const double span = knots[i + std::size_t(degree) + 1 - std::size_t(r)] - knots[i];
                const double a = span > 0 ? (t - knots[i]) / span : 0;
                for (int c = 0; c < 4; ++c) h[j][c] = (1 - a) * h[j - 1][c] + a * h[j][c];
            }
        const double w = h[degree][3] != 0 ? h[degree][3] : 1;
        return {h[degree][0] / w, h[degree][1] / w, h[degree][2] / w};
    }

    bool Spline(std::size_t block, const Entity& e) {
        const std::int64_t degree = e.Integer(71, 3);
        std::vector<double> knots, weights;
        std::vector<DPoint3d> control, fit;
        for (const DxfGroup& g : e.groups) {
            std::vector<DPoint3d>* list = (g.code % 10 == 0) ? &control : &fit;
            switch (g.code) {
                case 40: knots.push_back(g.number); break;
                case 41: weights.push_back(g.number); break;
                case 10: case 11: list->push_back({g.number, 0, 0}); break;
                case 20: case 21: case 30: case 31: {
                    std::vector<DPoint3d>& points = (g.code == 20 || g.code == 30) ? control : fit;
                    if (points.empty()) Fail(g, "out of place: before the first point of the spline");
                    (g.code < 30 ? points.back().y : points.back().z) = g.number;
                    break;
                }
                default: break;
            }
            if (control.size() + fit.size() > 100000) Fail(g, "a spline of more than 100000 points");
        }
        const bool closed = (e.Integer(70, 0) & 1) != 0;
        std::vector<DPoint3d> points;
        const std::size_t n = control.size();
        const bool knotsFit = degree >= 1 && degree <= 11 && n > std::size_t(degree) &&
                              knots.size() == n + std::size_t(degree) + 1 &&
                              std::is_sorted(knots.begin(), knots.end()) &&
                              knots[std::size_t(degree)] < knots[n];
        if (knotsFit) {
            if (weights.size() != n || std::any_of(weights.begin(), weights.end(), [](double w) { return !(w > 0); }))
                weights.assign(n, 1);
            const double t0 = knots[std::size_t(degree)], t1 = knots[n];
            points = Flattened([&](double u) { return DeBoor(control, weights, knots, int(degree), t0 + u * (t1 - t0)); },
                               Extent(control), 4 * n);
        } else if (fit.size() >= 2) {
            // Through the fit points: a Catmull-Rom curve, each span to the next point.
            const std::size_t spans = fit.size() - 1;
            auto at = [&](std::size_t i) { return fit[std::min(i, fit.size() - 1)]; };
            points = Flattened(
                [&](double u) {
                    const double x = u * double(spans);
                    const std::size_t i = std::min(std::size_t(x), spans - 1);
                    const double t = x - double(i);
                    const DPoint3d p0 = i ? at(i - 1) : at(0), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
                    const double t2 = t * t, t3 = t2 * t;
                    auto c = [&](double a, double b, double cc, double d) {
                        return 0.5 * (2 * b + (-a + cc) * t + (2 * a - 5 * b + 4 * cc - d) * t2 + (-a + 3 * b - 3 * cc + d) * t3);
                    };
                    return DPoint3d{c(p0.x, p1.x, p2.x, p3.x), c(p0.y, p1.y, p2.y, p3.y), c(p0.z, p1.z, p2.z, p3.z)};
                },
                Extent(fit), 8 * spans);
        } else {
            return false;
        }
        if (!(Extent(points) > 0)) return false;
        const bool outline = closed && points.size() >= 4;
        if (outline) points.pop_back();
        AddPrim(block, e, outline ? PrimKind::Outline : PrimKind::LineString, PointList(points),
                std::uint32_t(points.size()));
        return true;
    }

    // The boundaries of a hatch: a solid fill as faces, a pattern as the outlines of its
    // boundaries (the pattern's own lines are not drawn).
    bool Hatch(std::size_t block, const Entity& e) {
        std::size_t i = 0;
        const auto& g = e.groups;
        while (i < g.size() && g[i].code != 91) ++i;
        if (i == g.size()) return false;
        auto expect = [&](int code) -> const DxfGroup& {
            if (i >= g.size()) Fail(g.back(), "the hatch ends inside a boundary");
            if (g[i].code != code) Fail(g[i], "out of place in a hatch boundary (group code " + std::to_string(code) + " expected)");
            return g[i++];
        };
        auto count = [&](int code, std::int64_t most) {
            const std::int64_t n = expect(code).integer;
            if (n < 0 || n > most) Fail(g[i - 1], "a count out of range");
            return n;
        };
        const std::int64_t paths = count(91, 10000);
        const bool solid = e.Integer(70, 0) == 1;
        const Ocs ocs(e.Extrusion());
        const double elevation = e.Point(10).z;
        bool any = false;
        for (std::int64_t p = 0; p < paths; ++p) {
            const std::int64_t flags = expect(92).integer;
            std::vector<DPoint3d> loop;  // in the plane of the hatch
            auto arcPoints = [&](const DPoint3d& c, const DPoint3d& u, const DPoint3d& v, double a0, double a1) {
                const int steps = std::max(4, int(std::ceil(std::fabs(a1 - a0) / kTwoPi * 64)));
                for (int k = 0; k <= steps; ++k) {
                    const double a = a0 + (a1 - a0) * k / steps;
                    loop.push_back(add(c, add(mul(u, std::cos(a)), mul(v, std::sin(a)))));
                }
            };
            if (flags & 2) {
                const bool bulges = expect(72).integer != 0;
                expect(73);
                const std::int64_t n = count(93, 100000);
                std::vector<Vertex> vertices;
                for (std::int64_t k = 0; k < n; ++k) {
                    const double x = expect(10).number, y = expect(20).number;
                    const double b = bulges && i < g.size() && g[i].code == 42 ? g[i++].number : 0;
                    vertices.push_back({x, y, b});
                }
                for (std::size_t k = 0; k < vertices.size(); ++k) {
                    const Vertex& a = vertices[k];
                    const Vertex& b = vertices[(k + 1) % vertices.size()];
                    loop.push_back({a.x, a.y, 0});
                    if (std::fabs(a.bulge) > 1e-12) {
                        if (!(std::hypot(b.x - a.x, b.y - a.y) > 0)) continue;
                        const BulgeArc arc(a, b);
                        arcPoints({arc.cx, arc.cy, 0}, {arc.radius, 0, 0}, {0, arc.radius, 0}, arc.start,
                                  arc.start + arc.sweep);
                        loop.pop_back();
                    }
                }
            } else {
                const std::int64_t edges = count(93, 100000);
                for (std::int64_t k = 0; k < edges; ++k) {
                    const std::int64_t type = expect(72).integer;
                    if (type == 1) {
                        const double x0 = expect(10).number, y0 = expect(20).number;
                        const double x1 = expect(11).number, y1 = expect(21).number;
                        loop.push_back({x0, y0, 0});
                        loop.push_back({x1, y1, 0});
                    } else if (type == 2 || type == 3) {
                        const DPoint3d c{expect(10).number, expect(20).number, 0};
                        DPoint3d u{0, 0, 0}, v{0, 0, 0};
                        if (type == 2) {
                            const double r = expect(40).number;
                            u = {r, 0, 0};
                            v = {0, r, 0};
                        } else {
                            u = {expect(11).number, expect(21).number, 0};
                            const double ratio = expect(40).number;
                            v = {-u.y * ratio, u.x * ratio, 0};
                        }
                        double a0 = expect(50).number * kRadiansPerDegree, a1 = expect(51).number * kRadiansPerDegree;
                        const bool ccw = expect(73).integer != 0;
                        if (!ccw) a0 = -a0, a1 = -a1;
                        double sweep = ccw ? std::fmod(a1 - a0, kTwoPi) : -std::fmod(a0 - a1, kTwoPi);
                        if (sweep == 0) sweep = ccw ? kTwoPi : -kTwoPi;
                        if (ccw && sweep < 0) sweep += kTwoPi;
                        if (!ccw && sweep > 0) sweep -= kTwoPi;
                        arcPoints(c, u, v, a0, a0 + sweep);
                    } else if (type == 4) {
                        const std::int64_t degree = expect(94).integer;
                        expect(73);
                        expect(74);
                        const std::int64_t nKnots = count(95, 100000), nControl = count(96, 100000);
                        std::vector<double> knots, weights;
                        std::vector<DPoint3d> control;
                        for (std::int64_t q = 0; q < nKnots; ++q) knots.push_back(expect(40).number);
                        for (std::int64_t q = 0; q < nControl; ++q) {
                            control.push_back({expect(10).number, expect(20).number, 0});
                            weights.push_back(i < g.size() && g[i].code == 42 ? g[i++].number : 1);
                        }
                        if (i < g.size() && g[i].code == 97) {
                            const std::int64_t nFit = count(97, 100000);
                            for (std::int64_t q = 0; q < nFit; ++q) expect(11), expect(21);
                            while (i < g.size() && (g[i].code == 12 || g[i].code == 22 || g[i].code == 13 || g[i].code == 23)) ++i;
                        }
                        const std::size_t n = control.size();
                        if (degree >= 1 && degree <= 11 && n > std::size_t(degree) && knots.size() == n + std::size_t(degree) + 1 &&
                            std::is_sorted(knots.begin(), knots.end()) && knots[std::size_t(degree)] < knots[n]) {
                            const double t0 = knots[std::size_t(degree)], t1 = knots[n];
                            for (const DPoint3d& q : Flattened([&](double u) { return DeBoor(control, weights, knots, int(degree), t0 + u * (t1 - t0)); },
                                                               Extent(control), 4 * n))
                                loop.push_back(q);
                        } else {
                            loop.insert(loop.end(), control.begin(), control.end());
                        }
                    } else {
                        Fail(g[i - 1], "an unknown hatch edge type " + std::to_string(type));
                    }
                }
            }
            if (i < g.size() && g[i].code == 97) {
                const std::int64_t sources = count(97, 1000000);
                for (std::int64_t q = 0; q < sources && i < g.size() && g[i].code == 330; ++q) ++i;
            }
            std::vector<DPoint3d> world;
            for (const DPoint3d& q : loop)
                if (world.empty() || q.x != world.back().x || q.y != world.back().y) world.push_back(q);
            if (world.size() > 100000) Fail(e.head, "a hatch boundary of more than 100000 points");
            for (DPoint3d& q : world) q = ocs.World({q.x, q.y, elevation});
            if (solid)
                any = FacePrim(block, e, world) || any;
            else if (world.size() >= 3) {
                AddPrim(block, e, PrimKind::Outline, PointList(world), std::uint32_t(world.size()));
                any = true;
            }
        }
        return any;
    }

    // --- after reading ---

    // Finds the block of each insert; an insert of a block the file lacks is dropped.
    void Resolve() {
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            Block& block = m_blocks[b];
            std::size_t next = 0;
            std::vector<Prim> kept;
            kept.reserve(block.prims.size());
            for (Prim& p : block.prims) {
                if (p.kind == PrimKind::Insert) {
                    const std::string& target = m_texts[block.insertNames[next++]];
                    auto it = m_blockIndex.find(upper(target));
                    if (it == m_blockIndex.end()) {
                        Count(block.skipped, "INSERT (of a missing block)");
                        continue;
                    }
                    p.ref = std::int32_t(it->second);
                }
                kept.push_back(p);
            }
            block.prims.swap(kept);
            block.insertNames.clear();
            block.insertNames.shrink_to_fit();
        }
        const std::string units = upper("");
        (void)units;
    }

    // Cell names the library format can hold, unique among the top-level cells.
    void Name() {
        std::unordered_map<std::string, int> used;
        used[kModelSpace] = 1;
        for (Block& block : m_blocks) {
            if (block.model) {
                block.cellName = kModelSpace;
                continue;
            }
            std::string name;
            for (unsigned char c : block.name) name += (c <= 0x20 || c == 0x7F || c == '#') ? '_' : char(c);
            if (name.empty()) name = "_";
            auto cut = [](std::string s, std::size_t limit) {
                if (s.size() <= limit) return s;
                std::size_t n = limit;
                while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
                s.resize(n);
                return s;
            };
            name = cut(name, 128);
            if (!block.anonymous) {
                std::string candidate = name;
                for (int k = 2; used.count(candidate); ++k) {
                    const std::string suffix = "_" + std::to_string(k);
                    candidate = cut(name, 128 - suffix.size()) + suffix;
                }
                name = candidate;
                used[name] = 1;
            }
            block.cellName = name;
        }
    }

    // What each block expands to, refusing a self-insert, too deep a nesting and too much.
    void Bound() {
        std::uint64_t elements = 0, cells = 0;
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            std::vector<std::size_t> chain;
            Visit(b, chain);
            if (!TopLevel(m_blocks[b])) continue;
            elements = saturated(elements, saturated(1, m_blocks[b].elements));
            cells = saturated(cells, saturated(1, m_blocks[b].cells));
        }
        if (elements > kMaxElements)
            throw DxfError{"the blocks expand to more than " + std::to_string(kMaxElements) + " elements (" +
                           Count(elements) + "), beyond what a cell library holds"};
        if (cells > kMaxCells)
            throw DxfError{"the blocks expand to more than " + std::to_string(kMaxCells) + " cells (" + Count(cells) +
                           "), beyond what a cell library holds"};
    }

    static std::string Count(std::uint64_t n) { return n == UINT64_MAX ? "uncountably many" : std::to_string(n); }

    bool TopLevel(const Block& block) const {
        return !block.anonymous && (block.model ? !block.prims.empty() : true);
    }

    void Visit(std::size_t b, std::vector<std::size_t>& chain) {
        Block& block = m_blocks[b];
        if (block.state == 2) return;
        if (block.state == 1) {
            std::string names;
            auto from = std::find(chain.begin(), chain.end(), b);
            for (auto it = from; it != chain.end(); ++it) names += "\"" + m_blocks[*it].name + "\" -> ";
            throw DxfError{"block \"" + block.name + "\" inserts itself: " + names + "\"" + block.name + "\""};
        }
        block.state = 1;
        chain.push_back(b);
        // Refused on the way down, so that a long chain of blocks never runs the stack out.
        if (chain.size() > std::size_t(kMaxDepth))
            throw DxfError{"block \"" + m_blocks[chain.front()].name +
                           "\" nests inserts deeper than the " + std::to_string(kMaxDepth) +
                           " levels of a cell library"};
        std::uint64_t elements = 0, cells = 0;
        int depth = 1;
        for (const Prim& p : block.prims) {
            if (p.kind != PrimKind::Insert) {
                elements = saturated(elements, 1);
                continue;
            }
            Visit(std::size_t(p.ref), chain);
            const Block& child = m_blocks[std::size_t(p.ref)];
            const std::uint64_t copies = product(p.count, p.extra);
            const std::uint64_t each = saturated(1, child.elements);
            if (copies > 1 && product(copies, each) > kMaxElements)
                throw DxfError{"a MINSERT of block \"" + child.name + "\" (" + std::to_string(p.count) + " x " +
                               std::to_string(p.extra) + ") in \"" + block.name +
                               "\" expands beyond the 1000000 elements a cell library holds"};
            elements = saturated(elements, product(copies, each));
            cells = saturated(cells, product(copies, saturated(1, child.cells)));
            depth = std::max(depth, child.depth + 1);
        }
        if (depth > kMaxDepth)
            throw DxfError{"block \"" + block.name + "\" nests inserts deeper than the " + std::to_string(kMaxDepth) +
                           " levels of a cell library"};
        block.elements = elements;
        block.cells = cells;
        block.depth = depth;
        block.state = 2;
        chain.pop_back();
    }

    void Report(ZVDxfReport& report) const {
        report = ZVDxfReport{};
        report.version = m_version;
        report.metresPerUnit = m_units ? metresPer(m_units, &report.units) : 1;
        if (!m_units) report.units = "none";
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            const Block& block = m_blocks[b];
            if (block.model || (block.anonymous && block.taken.empty() && block.skipped.empty())) continue;
            report.blocks.push_back(BlockReport(block));
        }
        report.blocks.push_back(BlockReport(m_blocks[m_modelSpace]));
    }

    ZVDxfBlockReport BlockReport(const Block& block) const {
        ZVDxfBlockReport r;
        r.blockName = block.name;
        r.cellName = block.anonymous ? "" : block.cellName;
        r.renamed = !block.anonymous && !block.model && block.cellName != block.name;
        r.empty = block.prims.empty();
        r.taken.assign(block.taken.begin(), block.taken.end());
        r.skipped.assign(block.skipped.begin(), block.skipped.end());
        return r;
    }

    // --- building the cells ---

    double MetresPer(const Block& block) const {
        if (!m_units) return 1;
        int units = block.units;
        auto it = m_blockUnits.find(block.key);
        if (it != m_blockUnits.end()) units = it->second;
        return metresPer(units ? units : m_units, nullptr);
    }

  public:
    ZVFileP Build() {
        std::unique_ptr<ZVFile, void (*)(ZVFileP)> file(zevFile_create(m_name), zevFile_destroy);
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            if (b == m_modelSpace) continue;
            BuildCell(file.get(), b);
        }
        BuildCell(file.get(), m_modelSpace);
        return file.release();
    }

  private:
    void BuildCell(ZVFileP file, std::size_t b) {
        const Block& block = m_blocks[b];
        if (!TopLevel(block) || block.prims.empty()) return;
        OwnedChains owned;
        std::vector<ZVElementDescr*>& children = owned.chains;
        const Affine toCell = Affine::Scale(MetresPer(block)) * Affine::Translation(mul(block.base, -1));
        Expand(b, toCell, -1, ZV_COLOR_DEFAULT, children);
        if (children.empty()) return;
        ZVElementDescr* cell = zevElmdscr_createCell(block.cellName, children, nullptr);
        if (!cell) throw DxfError{"block \"" + block.name + "\" could not be made a cell"};
        children.clear();
        // Kept packed, as a library read from its text is, so that its previews share its storage.
        try {
            if (auto packed = zv::detail::PackedCell::Pack(*cell)) {
                ZVElementDescr* header = zv::detail::registerChain(zv::detail::sharedCell(block.cellName, std::move(packed)));
                zevElmdscr_freeAll(&cell);
                cell = header;
            }
        } catch (...) {
            zevElmdscr_freeAll(&cell);
            throw;
        }
        const StatusInt status = zevFile_takeCell(file, block.cellName, &cell);
        zevElmdscr_freeAll(&cell);
        if (status != ZV_SUCCESS) throw DxfError{"block \"" + block.name + "\" could not be stored"};
    }

    bool Hidden(std::int32_t layer) const { return m_layers[std::size_t(layer)].hidden; }

    std::int32_t ColourFor(const Prim& p, std::int32_t layer, std::int32_t byBlock) const {
        if (p.colour == kByLayer) return m_layers[std::size_t(layer)].colour;
        if (p.colour == kByBlock) return byBlock;
        return Resolved(p.colour);
    }

    DPoint3d At(std::uint32_t i) const { return {m_numbers[i], m_numbers[i + 1], m_numbers[i + 2]}; }

    // The block's elements under `toCell`; entities on layer 0 take the layer of the insert
    // (insertLayer, -1 at the top), ByBlock the insert's colour.
    void Expand(std::size_t b, const Affine& toCell, std::int32_t insertLayer, std::int32_t byBlock,
                std::vector<ZVElementDescr*>& out) {
        const Block& block = m_blocks[b];
        for (const Prim& p : block.prims) {
            const std::int32_t layer = (p.layer == 0 && insertLayer >= 0) ? insertLayer : p.layer;
            if (Hidden(layer) && !(p.kind == PrimKind::Insert && !m_layers[std::size_t(layer)].frozen)) continue;
            if (p.kind == PrimKind::Text && p.filled && insertLayer >= 0) continue;
            const std::int32_t colour = ColourFor(p, layer, byBlock);
            if (p.kind == PrimKind::Insert) {
                ExpandInsert(p, toCell, layer, colour, out);
                continue;
            }
            ZVElementDescr* e = nullptr;
            // Every coordinate made is checked against what the format holds as it is made.
            auto point = [&](std::uint32_t i) { return Held(toCell.Point(At(i)), 0); };
            auto vector = [&](std::uint32_t i) { return sub(toCell.Point(At(i)), toCell.Point({0, 0, 0})); };
            auto reaching = [&](std::uint32_t centre, double span) {
                const DPoint3d u = vector(centre + 3), v = vector(centre + 6);
                Held(toCell.Point(At(centre)), span * (length(u) + length(v)));
                return toCell.Point(At(centre));
            };
            switch (p.kind) {
                case PrimKind::Line: e = zevElmdscr_createLine(point(p.first), point(p.first + 3)); break;
                case PrimKind::LineString:
                case PrimKind::Outline:
                case PrimKind::Face: {
                    m_points.resize(p.count);
                    for (std::uint32_t i = 0; i < p.count; ++i) m_points[i] = point(p.first + 3 * i);
                    e = p.kind == PrimKind::LineString ? zevElmdscr_createLineString(m_points)
                                                       : zevElmdscr_createShape(m_points, p.kind == PrimKind::Face);
                    break;
                }
                case PrimKind::Arc:
                    e = zevElmdscr_createEllipse(reaching(p.first, 1), vector(p.first + 3), vector(p.first + 6),
                                                 m_numbers[p.first + 9], m_numbers[p.first + 10], p.filled);
                    break;
                case PrimKind::Text:
                    // A text reaches as far as its string is long, in units of its height.
                    e = zevElmdscr_createTextByAxes(reaching(p.first, double(m_texts[p.extra].size()) + 2),
                                                    vector(p.first + 3), vector(p.first + 6), int(p.count),
                                                    m_texts[p.extra]);
                    break;
                case PrimKind::Insert: break;
            }
            if (!e) continue;  // degenerate: nothing to draw
            zevElmdscr_setColor(e, colour);
            Keep(e, out);
        }
    }

    static void Keep(ZVElementDescr* e, std::vector<ZVElementDescr*>& out) {
        try {
            out.push_back(e);
        } catch (...) {
            zevElmdscr_freeAll(&e);
            throw;
        }
    }

    // The point, when it and what reaches `reach` beyond it lie within the format's range.
    static DPoint3d Held(const DPoint3d& p, double reach) {
        if (!(std::fabs(p.x) + reach < kMaxMagnitude && std::fabs(p.y) + reach < kMaxMagnitude &&
              std::fabs(p.z) + reach < kMaxMagnitude))
            throw DxfError{"a coordinate reaches 1e15 once blocks are placed and scaled, beyond what a cell library holds"};
        return p;
    }

    void ExpandInsert(const Prim& p, const Affine& toCell, std::int32_t layer,
                      std::int32_t colour, std::vector<ZVElementDescr*>& out) {
        const Block& child = m_blocks[std::size_t(p.ref)];
        Affine placed;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) placed.m[i][j] = m_numbers[p.first + std::uint32_t(4 * i + j)];
        const DPoint3d columnStep = At(p.first + 12), rowStep = At(p.first + 15);

        for (std::uint32_t r = 0; r < p.extra; ++r)
            for (std::uint32_t c = 0; c < p.count; ++c) {
                const DPoint3d offset = add(mul(columnStep, c), mul(rowStep, r));
                // The insert's scales carry any change of units: the block's own units count
                // only where it is a cell of its own.
                const Affine local = Affine::Translation(offset) * placed * Affine::Translation(mul(child.base, -1));
                const Affine whole = toCell * local;
                OwnedChains owned;
                std::vector<ZVElementDescr*>& children = owned.chains;
                Expand(std::size_t(p.ref), whole, layer, colour, children);
                const DPoint3d origin = Held(whole.Point(child.base), 0);
                ZVElementDescr* cell = zevElmdscr_createCell(child.cellName, children, &origin);
                if (!cell) throw DxfError{"an insert of block \"" + child.name + "\" could not be made a cell"};
                children.clear();
                Keep(cell, out);
            }
    }

    DxfGroups m_groups;
    std::string m_name;
    std::size_t m_size;
    std::string m_version;
    bool m_utf8 = false;
    int m_codePage = 1252;
    int m_units = 0;
    std::vector<Layer> m_layers;
    std::unordered_map<std::string, std::int32_t> m_layerIndex;
    std::unordered_map<std::string, int> m_blockUnits;
    std::vector<Block> m_blocks;
    std::unordered_map<std::string, std::size_t> m_blockIndex;
    std::size_t m_modelSpace = 0;
    std::vector<double> m_numbers;
    std::vector<std::string> m_texts;
    std::vector<DPoint3d> m_points;  // scratch for point lists
    std::size_t m_prims = 0;
    std::string m_lastLayer;          // the layer name the last entity gave, as in the file
    std::int32_t m_lastLayerIndex = 0;
};

}  // namespace

bool zevDxf_isDxf(const char* data, std::size_t size) {
    if (!data) return false;
    if (zv::detail::dxfBinarySentinel(data, size)) return true;
    std::string_view text(data, std::min<std::size_t>(size, 4096));  // as much as attaching looks at
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The first group that is no comment: 0, then SECTION.
    auto line = [&text]() {
        const std::size_t nl = text.find('\n');
        std::string_view l = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
        while (!l.empty() && (l.back() == ' ' || l.back() == '\t' || l.back() == '\r')) l.remove_suffix(1);
        return l;
    };
    for (int groups = 0; groups < 64 && !text.empty(); ++groups) {
        const std::string_view code = line();
        const std::string_view value = line();
        if (code == "999") continue;
        return code == "0" && value == "SECTION";
    }
    return false;
}

namespace {

// Reads, then lets the caller drop the bytes (release), then builds: the bytes and the library
// are never both held in full beside the blocks' numbers.
template <typename Release>
StatusInt parse(ZVFileP* out, const char* data, std::size_t size, const std::string& name, ZVDxfReport* report,
                Release&& release) {
    if (!out) return ZV_ERROR_BADARG;
    *out = nullptr;
    if (!data && size) {
        zv::detail::setCellLibError("no data");
        return ZV_ERROR_BADARG;
    }
    try {
        Reader reader(data ? data : "", size, name);
        reader.Read(report);
        release();
        *out = reader.Build();
    } catch (const DxfError& e) {
        zv::detail::setCellLibError(e.message);
        return ZV_ERROR_BADFILE;
    } catch (const std::bad_alloc&) {
        zv::detail::setCellLibError("out of memory");
        return ZV_ERROR_BADFILE;
    }
    zv::detail::setCellLibError("");
    return ZV_SUCCESS;
}

}  // namespace

StatusInt zevDxf_parse(ZVFileP* out, const char* data, std::size_t size, const std::string& name,
                       ZVDxfReport* report) {
    return parse(out, data, size, name, report, [] {});
}

StatusInt zevDxf_read(ZVFileP* out, const char* utf8Path, ZVDxfReport* report) {
    if (!out) return ZV_ERROR_BADARG;
    *out = nullptr;
    if (!utf8Path || !*utf8Path) {
        zv::detail::setCellLibError("no file name");
        return ZV_ERROR_BADARG;
    }
    const std::string path = utf8Path;
    System::IO::RegularFileContent file = System::IO::RegularFileReader::ReadAll(path, kMaxFileBytes);
    switch (file.outcome) {
        case System::IO::RegularFileContent::Outcome::Read: break;
        case System::IO::RegularFileContent::Outcome::Missing:
            zv::detail::setCellLibError("cannot open \"" + path + "\"");
            return ZV_ERROR_NOTFOUND;
        case System::IO::RegularFileContent::Outcome::Failed:
            zv::detail::setCellLibError("cannot read \"" + path + "\": " + file.problem);
            return ZV_ERROR_BADFILE;
    }
    const StatusInt status = parse(out, file.data.get(), file.size, path, report, [&file] { file.data.reset(); });
    if (status != ZV_SUCCESS) zv::detail::setCellLibError("\"" + path + "\": " + zevCellLib_lastError());
    return status;
}
