#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/forms/Drawing.h"
#include "platform/system/Object.h"

namespace System::Drawing {

/// A 32-bit ARGB image, premultiplied, in Cairo's native ARGB32 layout.
class Bitmap : public virtual System::Object {
public:
    /// A picture of that many pixels, all transparent black; a negative size or one Cairo cannot
    /// make throws ArgumentException.
    Bitmap(int width, int height);
    ~Bitmap() override;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    /// The picture's size in pixels.
    ///@{
    int GetWidth() const;
    int GetHeight() const;
    Size GetSize() const { return {GetWidth(), GetHeight()}; }
    ///@}

    ///@{
    /// Straight colour of a pixel; out-of-range coordinates throw ArgumentOutOfRangeException.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    ///@}
    /// Fills the whole picture with one colour.
    void Clear(Color color);

    ///@{
    /// The pixels (premultiplied ARGB32 in native byte order, row after row) and the bytes from one
    /// row to the next; call MarkDirty after writing to them.
    unsigned char* Data();
    const unsigned char* Data() const;
    int Stride() const;
    ///@}

    /// Hands out the underlying surface for drawing; call MarkDirty() after touching Data().
    cairo_surface_t* Surface() const { return m_surface; }
    /// Tells Cairo that the pixels were changed through Data().
    void MarkDirty();
    /// A new picture with the same pixels.
    std::shared_ptr<Bitmap> Clone() const;

    /// Reads a PNG file, or PNG bytes in memory; a missing, unreadable or damaged picture throws
    /// IOException naming the file and the cause, null data with a size ArgumentNullException.
    ///@{
    static std::shared_ptr<Bitmap> FromPng(const std::string& path);
    static std::shared_ptr<Bitmap> FromPngBytes(const unsigned char* data, size_t size);
    ///@}
    /// Writes the whole file or nothing, through System::IO::AtomicFileWriter: an existing file
    /// is replaced only on success; System::IOException names the file and the cause.
    void SavePng(const std::string& path) const;

private:
    explicit Bitmap(cairo_surface_t* adopted);
    static std::shared_ptr<Bitmap> FromSurface(cairo_surface_t* loaded, const std::string& what);
    void CheckPoint(int x, int y) const;

    cairo_surface_t* m_surface = nullptr;
};

using Image = Bitmap;

}  // namespace System::Drawing
