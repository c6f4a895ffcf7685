/*
 * Wraps a Cairo image surface and converts between straight colours and its premultiplied pixels.
 * Each Bitmap owns one surface and destroys it at the end. Direct pixel access is bracketed:
 * Data() flushes Cairo's pending drawing first, and MarkDirty() afterwards tells Cairo that the
 * memory changed. Both PNG loaders pass through FromSurface, which brings the picture to ARGB32,
 * so the four-byte pixel arithmetic holds for loaded pictures too.
 */
#include "platform/forms/Bitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/system/AtomicFileWriter.h"
#include "platform/system/Exception.h"

namespace System::Drawing {

namespace {

// Scales each component by alpha; adding 127 before dividing by 255 rounds to nearest. With alpha
// 128, a component of 200 is stored as 100.
uint32_t Premultiply(Color c) {
    auto mul = [&](uint8_t v) { return static_cast<uint32_t>((v * c.A + 127) / 255); };
    return (static_cast<uint32_t>(c.A) << 24) | (mul(c.R) << 16) | (mul(c.G) << 8) | mul(c.B);
}

// Reverses Premultiply, but not exactly: 100 at alpha 128 comes back as 199, not 200. At alpha 0
// the colour is lost, so transparent black is returned, which also avoids dividing by zero.
Color Unpremultiply(uint32_t p) {
    uint8_t a = static_cast<uint8_t>(p >> 24);
    if (a == 0) return Color{0, 0, 0, 0};
    // The cap matters for pixels whose component exceeds their alpha: 200 at alpha 100 would give
    // 510 and wrap in a byte.
    auto div = [&](uint32_t v) { return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
    return Color{a, div((p >> 16) & 0xff), div((p >> 8) & 0xff), div(p & 0xff)};
}

struct ByteReader {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<ByteReader*>(closure);
    // offset never passes size, so the subtraction cannot wrap, whereas offset + length could. A
    // short remainder fails whole, with nothing copied.
    if (r->size - r->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->offset, length);
    r->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Cairo hands over the encoded PNG in pieces, so each call appends to the vector behind closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::vector<unsigned char>*>(closure)->insert(
        static_cast<std::vector<unsigned char>*>(closure)->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Bitmap::Bitmap(int width, int height) {
    // Zero is allowed and gives an empty bitmap.
    if (width < 0 || height < 0)
        throw System::ArgumentException("The bitmap size must not be negative.", width < 0 ? "width" : "height");
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface, not a null pointer. It is released here
    // because the destructor does not run when a constructor throws.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        std::string why = cairo_status_to_string(cairo_surface_status(m_surface));
        cairo_surface_destroy(m_surface);
        throw System::ArgumentException("Cannot create a bitmap of that size: " + why, "width");
    }
}

// Takes over the caller's reference; the destructor releases it.
Bitmap::Bitmap(cairo_surface_t* adopted) : m_surface(adopted) {}

Bitmap::~Bitmap() { cairo_surface_destroy(m_surface); }

int Bitmap::GetWidth() const { return cairo_image_surface_get_width(m_surface); }
int Bitmap::GetHeight() const { return cairo_image_surface_get_height(m_surface); }
int Bitmap::Stride() const { return cairo_image_surface_get_stride(m_surface); }

unsigned char* Bitmap::Data() {
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
}

const unsigned char* Bitmap::Data() const {
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
}

void Bitmap::MarkDirty() { cairo_surface_mark_dirty(m_surface); }

void Bitmap::CheckPoint(int x, int y) const {
    if (x < 0 || x >= GetWidth()) throw System::ArgumentOutOfRangeException("x", "Parameter must be within the bitmap.");
    if (y < 0 || y >= GetHeight()) throw System::ArgumentOutOfRangeException("y", "Parameter must be within the bitmap.");
}

Color Bitmap::GetPixel(int x, int y) const {
    CheckPoint(x, y);
    // Rows are Stride() bytes apart. Widening before the multiplication keeps the offset of a
    // large image from overflowing int.
    const unsigned char* row = Data() + static_cast<size_t>(y) * static_cast<size_t>(Stride());
    uint32_t p;
    // The pixel is a native-endian 32-bit word, alpha in the top byte, so it is copied whole and
    // not byte by byte.
    std::memcpy(&p, row + static_cast<size_t>(x) * 4, 4);
    return Unpremultiply(p);
}

void Bitmap::SetPixel(int x, int y, Color color) {
    CheckPoint(x, y);
    unsigned char* row = Data() + static_cast<size_t>(y) * static_cast<size_t>(Stride());
    uint32_t p = Premultiply(color);
    std::memcpy(row + static_cast<size_t>(x) * 4, &p, 4);
    MarkDirty();
}

void Bitmap::Clear(Color color) {
    unsigned char* data = Data();
    const uint32_t p = Premultiply(color);
    const size_t stride = static_cast<size_t>(Stride());
    const int width = GetWidth(), height = GetHeight();
    for (int y = 0; y < height; ++y) {
        // Each row is located by the stride but filled only to the width, so any padding is left
        // alone.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        std::fill(row, row + width, p);
    }
    MarkDirty();
}

std::shared_ptr<Bitmap> Bitmap::Clone() const {
    auto copy = std::make_shared<Bitmap>(GetWidth(), GetHeight());
    // Equal width and format give the copy the same stride, so one block copy covers all rows.
    const size_t bytes = static_cast<size_t>(Stride()) * static_cast<size_t>(GetHeight());
    // An empty image may have no pixel memory, so nothing is copied for it.
    if (bytes) std::memcpy(copy->Data(), Data(), bytes);
    copy->MarkDirty();
    return copy;
}

// Takes ownership of loaded on success and on failure alike; callers must not destroy it. what
// goes into the error message.
std::shared_ptr<Bitmap> Bitmap::FromSurface(cairo_surface_t* loaded, const std::string& what) {
    cairo_status_t status = cairo_surface_status(loaded);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(loaded);
        throw System::IOException("Cannot read the image " + what + ": " + cairo_status_to_string(status));
    }
    // Images without alpha load as RGB24; bring every image to the one ARGB32 layout.
    int w = cairo_image_surface_get_width(loaded);
    int h = cairo_image_surface_get_height(loaded);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, loaded, 0, 0);
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(loaded);
    cairo_surface_flush(argb);
    // The adopting constructor is private, so make_shared cannot call it.
    return std::shared_ptr<Bitmap>(new Bitmap(argb));
}

std::shared_ptr<Bitmap> Bitmap::FromPng(const std::string& path) {
    return FromSurface(cairo_image_surface_create_from_png(path.c_str()), "'" + path + "'");
}

std::shared_ptr<Bitmap> Bitmap::FromPngBytes(const unsigned char* data, size_t size) {
    if (!data && size) throw System::ArgumentNullException("data");
    // The reader can live on the stack because Cairo reads the whole stream before the call
    // returns. Truncated data ends in a read error, which FromSurface turns into an IOException.
    ByteReader reader{data, size, 0};
    return FromSurface(cairo_image_surface_create_from_png_stream(&ReadBytes, &reader), "from memory");
}

void Bitmap::SavePng(const std::string& path) const {
    // Encoding goes to memory first, so an encoding error is thrown before the file is touched.
    std::vector<unsigned char> bytes;
    cairo_surface_flush(m_surface);
    cairo_status_t status = cairo_surface_write_to_png_stream(m_surface, &AppendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS)
        throw System::IOException("Cannot encode the image for '" + path + "': " + cairo_status_to_string(status));
    // Through the one atomic writer of the user's files: a failure never leaves a partial
    // picture behind, and an earlier picture stays as it was.
    System::IO::AtomicFileWriter::WriteAll(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace System::Drawing
