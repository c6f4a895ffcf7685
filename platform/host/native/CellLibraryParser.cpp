#include "platform/host/native/CellLibraryParser.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/host/native/CellLibraryFormat.h"
#include "platform/host/native/ZvCellLibrary.h"
#include "platform/system/Assert.h"
#include "platform/system/Utf8.h"

namespace zv::detail::celllib {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A token of the input as a message shows it: quoted and cut short.
std::string quoted(std::string_view token) { return cat({"\"", System::Text::Utf8::Shorten(token, 40), "\""}); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal or exponent notation only; from_chars alone would take "inf", "nan" and hex.
bool parseNumber(std::string_view token, double& out) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < token.size() && isDigit(token[i])) ++i, ++digits;
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && isDigit(token[i])) ++i, ++digits;
    }
    if (digits == 0 || digits > 40) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < token.size() && isDigit(token[i])) ++i, ++expDigits;
        if (expDigits == 0 || expDigits > 3) return false;
    }
    if (i != token.size()) return false;
    std::string_view body = token[0] == '+' ? token.substr(1) : token;
    double value = 0;
    auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return false;
    if (!std::isfinite(value) || std::fabs(value) >= kMaxMagnitude) return false;
    out = value;
    return true;
}

bool same(const DPoint3d& a, const DPoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

class Parser::State {
public:
    explicit State(const std::string& name) : m_file(std::make_unique<ZVFile>(name)) {}

    std::unique_ptr<ZVFile> Run(std::string_view text) {
        Feed(text);
        return Finish();
    }

    void Feed(std::string_view piece) {
        m_bytes += piece.size();
        if (m_bytes > kMaxBytes) fail(tooLargeMessage());
        std::size_t begin = 0;
        if (!m_carry.empty()) {
            const std::size_t end = piece.find('\n');
            if (end == std::string_view::npos) {
                m_carry.append(piece);
                return;
            }
            m_carry.append(piece.substr(0, end));
            NextLine(m_carry);
            m_carry.clear();
            begin = end + 1;
        }
        while (begin < piece.size()) {
            const std::size_t end = piece.find('\n', begin);
            if (end == std::string_view::npos) {
                m_carry.assign(piece.substr(begin));  // the line goes on in the next piece
                return;
            }
            NextLine(piece.substr(begin, end - begin));
            begin = end + 1;
        }
    }

    std::unique_ptr<ZVFile> Finish() {
        if (!m_carry.empty()) NextLine(m_carry);
        if (!m_headerSeen) fail("missing \"celllib 1\" header");
        if (m_pendingOpen) fail("the point list of the last element is incomplete");
        if (!m_stack.empty()) fail("cell \"" + m_stack.back().name + "\" has no endcell");
        return std::move(m_file);
    }

private:
    struct OpenCell {
        std::string name;
        std::int32_t color;
    };
    using Packed = zv::detail::PackedCell;

    [[noreturn]] void fail(const std::string& message) const {
        throw ParseError{m_line ? cat({"line ", std::to_string(m_line), ": ", message}) : message};
    }

    void NextLine(std::string_view line) {
        if (m_line == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        ++m_line;
        ParseLine(line);
    }

    void ParseLine(std::string_view line) {
        m_tokens.clear();
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && isBlank(line[i])) ++i;
            if (i < line.size() && line[i] == '#') break;
            const std::size_t start = i;
            // Only a token that starts with a quote is a string: names may hold quotes.
            bool quoted = i < line.size() && line[i] == '"';
            if (quoted) ++i;
            while (i < line.size() && (quoted || !isBlank(line[i]))) {
                const auto c = static_cast<unsigned char>(line[i]);
                if (c < 0x20 || c == 0x7F) fail("unexpected control character");
                if (!quoted && c == '#') break;
                if (quoted && c == '"') quoted = false;
                if (quoted && c == '\\' && i + 1 < line.size()) ++i;
                ++i;
            }
            if (quoted) fail("a quoted string does not end on its line");
            if (i > start) m_tokens.push_back(line.substr(start, i - start));
            if (i < line.size() && line[i] == '#') break;
        }
        if (m_tokens.empty()) return;
        if (m_pendingOpen) {
            Points(0);
            return;
        }
        Statement();
    }

    double Number(std::size_t index) const {
        double value = 0;
        if (!parseNumber(m_tokens[index], value))
            fail(cat({quoted(m_tokens[index]), " is not a number in range"}));
        return value;
    }

    DPoint3d Point(std::size_t index) const { return {Number(index), Number(index + 1), Number(index + 2)}; }

    void Arity(std::initializer_list<std::size_t> allowed) const {
        for (std::size_t n : allowed)
            if (m_tokens.size() == n) return;
        fail(cat({"wrong number of values for ", quoted(m_tokens[0])}));
    }

    OpenCell& Current() {
        if (m_stack.empty()) fail(cat({quoted(m_tokens[0]), " outside a cell"}));
        return m_stack.back();
    }

    void CountElement() {
        if (++m_elements > kMaxElements) fail(tooManyElementsMessage());
    }

    // Room for the numbers of a new element of the current cell, in its colour.
    // Every statement that adds an element has made sure, by Current(), that a cell is open.
    double* Add(std::uint8_t kind, std::size_t values) {
        OLV_ASSERT(!m_stack.empty() && m_packed);
        return m_packed->Add(kind, m_stack.back().color, values);
    }

    static void Put(double* at, const DPoint3d& p) {
        at[0] = p.x;
        at[1] = p.y;
        at[2] = p.z;
    }

    void Statement() {
        const std::string_view keyword = m_tokens[0];
        if (!m_headerSeen) {
            if (keyword != "celllib") fail("missing \"celllib 1\" header");
            Arity({2});
            if (m_tokens[1] != "1") fail(cat({"unsupported cell library version ", quoted(m_tokens[1])}));
            m_headerSeen = true;
            return;
        }
        if (keyword == "celllib") fail("repeated header");
        if (keyword == "cell") return Cell();
        if (keyword == "endcell") return EndCell();
        if (keyword == "color") return Color();
        if (keyword == "line") return LineElement();
        if (keyword == "linestring" || keyword == "shape" || keyword == "outline") return PointList();
        if (keyword == "arc") return Arc();
        if (keyword == "circle") return Circle();
        if (keyword == "ellipse") return Ellipse();
        if (keyword == "text") return Text();
        fail(cat({"unknown statement ", quoted(keyword)}));
    }

    void Cell() {
        Arity({2, 5});
        const std::string name(m_tokens[1]);
        if (!zv::detail::validCellName(name)) fail("invalid cell name");
        if (m_stack.size() >= kMaxDepth) fail(tooDeepMessage());
        if (++m_cells > kMaxCells) fail(tooManyCellsMessage());
        CountElement();
        if (m_stack.empty() && m_file->Find(name)) fail("cell \"" + name + "\" defined twice");
        const DPoint3d origin = m_tokens.size() == 5 ? Point(2) : DPoint3d{0, 0, 0};
        if (m_stack.empty()) {
            m_packed = std::make_unique<Packed>(origin);
        } else {
            m_packed->AddName(name);
            Put(m_packed->Add(Packed::CellBegin, ZV_COLOR_DEFAULT, 3), origin);
        }
        m_stack.push_back({name, ZV_COLOR_DEFAULT});
    }

    void EndCell() {
        Arity({1});
        if (m_stack.empty()) fail("endcell without an open cell");
        std::string name = std::move(m_stack.back().name);
        m_stack.pop_back();
        if (m_stack.empty()) {
            m_packed->Finish();
            m_file->Append(std::move(name), std::move(m_packed));
        } else {
            m_packed->Add(Packed::CellEnd, ZV_COLOR_DEFAULT, 0);
        }
    }

    void Color() {
        Arity({2});
        OpenCell& cell = Current();
        const std::string_view value = m_tokens[1];
        if (value == "default") {
            cell.color = ZV_COLOR_DEFAULT;
            return;
        }
        std::int32_t rgb = 0;
        if (value.size() != 6) fail("a colour is six hexadecimal digits or \"default\"");
        for (char c : value) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                fail("a colour is six hexadecimal digits or \"default\"");
            rgb = rgb * 16 + digit;
        }
        cell.color = rgb;
    }

    void LineElement() {
        Arity({7});
        Current();
        CountElement();
        const DPoint3d a = Point(1), b = Point(4);
        double* v = Add(Packed::Line, 6);
        Put(v, a);
        Put(v + 3, b);
    }

    void PointList() {
        if (m_tokens.size() < 2) fail(cat({quoted(m_tokens[0]), " needs a point count"}));
        Current();
        const std::string_view count = m_tokens[1];
        std::size_t n = 0;
        if (count.empty() || count.size() > 6) fail("invalid point count");
        for (char c : count) {
            if (!isDigit(c)) fail("invalid point count");
            n = n * 10 + std::size_t(c - '0');
        }
        const bool closed = m_tokens[0] != "linestring";
        if (n > kMaxPoints) fail(tooManyPointsMessage());
        if (n < (closed ? 3u : 2u)) fail(cat({"too few points for ", quoted(m_tokens[0])}));
        CountElement();
        // At most kMaxPoints points: reserving them all is bounded, and spares the regrowth.
        m_pendingClosed = closed;
        m_pendingValues = Add(!closed ? Packed::LineString : m_tokens[0] == "shape" ? Packed::Shape : Packed::Outline,
                              3 * n);
        m_pendingOpen = true;
        m_pendingWanted = n;
        m_pendingHave = 0;
        m_partialCount = 0;
        Points(2);
    }

    // Coordinates of a point list may go on over the following lines.
    void Points(std::size_t first) {
        for (std::size_t i = first; i < m_tokens.size(); ++i) {
            if (m_pendingHave == m_pendingWanted) fail("more coordinates than points");
            OLV_ASSERT(m_partialCount < 3);
            m_partial[m_partialCount++] = Number(i);
            if (m_partialCount == 3) {
                Put(m_pendingValues + 3 * m_pendingHave++, {m_partial[0], m_partial[1], m_partial[2]});
                m_partialCount = 0;
            }
        }
        if (m_pendingHave < m_pendingWanted) return;
        if (m_pendingClosed) {
            auto at = [this](std::size_t k) {
                const double* p = m_pendingValues + 3 * k;
                return DPoint3d{p[0], p[1], p[2]};
            };
            while (m_pendingHave > 1 && same(at(0), at(m_pendingHave - 1))) --m_pendingHave;
            if (m_pendingHave < 3) fail("a closed shape needs three distinct corners");
        }
        m_packed->SetLastPointCount(m_pendingHave);
        m_pendingOpen = false;
    }

    static DPoint3d Unit(const DPoint3d& v) {
        const double len = std::sqrt(dot(v, v));
        return {v.x / len, v.y / len, v.z / len};
    }

    // Start angles are kept within one turn, so writing them back stays in range.
    double Start(std::size_t index) const { return std::fmod(Number(index), 360.0) * kRadiansPerDegree; }

    double Sweep(std::size_t index) const {
        const double sweep = Number(index);
        if (sweep == 0 || std::fabs(sweep) > 360) fail("a sweep is non-zero and within -360..360 degrees");
        return sweep * kRadiansPerDegree;
    }

    DPoint3d Normal(std::size_t index) const {
        const DPoint3d n = Point(index);
        const double len = std::sqrt(dot(n, n));
        if (!(len > 1e-300) || !std::isfinite(len)) fail("a normal must not be zero");
        return Unit(n);
    }

    // A circle or an arc by its defining values; the normal given or, when none, +z.
    void Circular(const DPoint3d& centre, double radius, const DPoint3d* normal, double start, double sweep,
                  bool full, bool filled) {
        if (!(radius > 0)) fail("a radius must be positive");
        CountElement();
        std::uint8_t kind = full ? (normal ? Packed::Circle : Packed::CircleZ) : (normal ? Packed::Arc : Packed::ArcZ);
        if (filled) kind |= Packed::kFilled;
        double* v = Add(kind, (full ? 4 : 6) + (normal ? 3 : 0));
        Put(v, centre);
        v[3] = radius;
        if (!full) {
            v[4] = start;
            v[5] = sweep;
        }
        if (normal) Put(v + (full ? 4 : 6), *normal);
    }

    void Arc() {
        Arity({7, 10});
        Current();
        const bool given = m_tokens.size() == 10;
        const DPoint3d normal = given ? Normal(7) : DPoint3d{0, 0, 1};
        const double sweep = Sweep(6), start = Start(5), radius = Number(4);
        Circular(Point(1), radius, given ? &normal : nullptr, start, sweep, false, false);
    }

    void Circle() {
        Arity({5, 6, 8, 9});
        Current();
        const bool filled = m_tokens.size() == 6 || m_tokens.size() == 9;
        if (filled && m_tokens.back() != "fill") fail("expected \"fill\"");
        const bool given = m_tokens.size() >= 8;
        const DPoint3d normal = given ? Normal(5) : DPoint3d{0, 0, 1};
        const double radius = Number(4);
        Circular(Point(1), radius, given ? &normal : nullptr, 0, kTwoPi, true, filled);
    }

    void Ellipse() {
        Arity({12, 13});
        Current();
        if (m_tokens.size() == 13 && m_tokens[12] != "fill") fail("expected \"fill\"");
        const DPoint3d u = Point(4), v = Point(7);
        const DPoint3d n = cross(u, v);
        if (!(std::sqrt(dot(n, n)) > 0)) fail("the axes of an ellipse must not be parallel or zero");
        const DPoint3d centre = Point(1);
        const double start = Start(10);
        const double sweep = Sweep(11);
        CountElement();
        std::uint8_t kind = Packed::Ellipse;
        if (m_tokens.size() == 13) kind |= Packed::kFilled;
        double* values = Add(kind, 11);
        Put(values, centre);
        Put(values + 3, u);
        Put(values + 6, v);
        values[9] = start;
        values[10] = sweep;
    }

    // text x y z height rotation [nx ny nz] ALIGN "string"
    void Text() {
        Arity({8, 11});
        Current();
        const DPoint3d position = Point(1);
        const double height = Number(4);
        if (!(height > 0)) fail("a text height must be positive");
        const double rotation = Start(5);
        const DPoint3d normal = m_tokens.size() == 11 ? Normal(6) : DPoint3d{0, 0, 1};
        const int align = TextAlignment(m_tokens[m_tokens.size() - 2]);
        std::string text = Unquoted(m_tokens.back());
        if (!zv::detail::validText(text)) fail("a text is 1 to 4096 bytes of UTF-8 without control characters");
        CountElement();
        DPoint3d along, up;
        zv::detail::textAxes(height, rotation, normal, &along, &up);
        m_packed->AddName(std::move(text));
        double* values = Add(Packed::Text, 10);
        Put(values, position);
        Put(values + 3, along);
        Put(values + 6, up);
        values[9] = align;
    }

    int TextAlignment(std::string_view token) const {
        for (int h = 0; h < 3; ++h)
            for (int v = 0; v < 4; ++v)
                if (token == textAlignName(h + 3 * v)) return h + 3 * v;
        fail(cat({quoted(token), " is no text alignment (like left-baseline or center-middle)"}));
    }

    std::string Unquoted(std::string_view token) const {
        if (token.size() < 2 || token.front() != '"' || token.back() != '"') fail("a text's string is in quotes");
        std::string text;
        for (std::size_t i = 1; i + 1 < token.size(); ++i) {
            char c = token[i];
            if (c == '"') fail("a quote inside a string is written \\\"");
            if (c == '\\') {
                c = token[++i];
                if (c == 'n')
                    c = '\n';
                else if (c != '\\' && c != '"')
                    fail("unknown escape in a string (\\\\, \\\" and \\n are known)");
            }
            text += c;
        }
        return text;
    }

    std::unique_ptr<ZVFile> m_file;
    std::vector<OpenCell> m_stack;
    std::vector<std::string_view> m_tokens;
    std::unique_ptr<Packed> m_packed;  // the top-level cell being read
    std::string m_carry;               // the start of a line whose piece ended before it did
    std::size_t m_bytes = 0;
    bool m_pendingOpen = false;        // a point list waits for more coordinates
    bool m_pendingClosed = false;
    double* m_pendingValues = nullptr;
    std::size_t m_pendingWanted = 0;  // points
    std::size_t m_pendingHave = 0;
    double m_partial[3] = {0, 0, 0};  // coordinates of a point not complete yet
    std::size_t m_partialCount = 0;
    std::size_t m_line = 0;
    std::size_t m_elements = 0;
    std::size_t m_cells = 0;
    bool m_headerSeen = false;
};

Parser::Parser(const std::string& name) : m_state(std::make_unique<State>(name)) {}

Parser::~Parser() = default;

std::unique_ptr<ZVFile> Parser::Run(std::string_view text) { return m_state->Run(text); }

void Parser::Feed(std::string_view piece) { m_state->Feed(piece); }

std::unique_ptr<ZVFile> Parser::Finish() { return m_state->Finish(); }

}  // namespace zv::detail::celllib
