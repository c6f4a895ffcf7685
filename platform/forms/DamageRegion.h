#pragma once

#include <cstddef>
#include <vector>

#include "platform/forms/Drawing.h"

namespace System::Windows::Forms {

/// The part of a window that needs painting again, as a few rectangles. Adding keeps it small:
/// a rectangle inside one already held adds nothing, one holding others replaces them, two that
/// overlap or touch become their union when that paints no more than the two would, and past
/// MaxRectangles everything becomes one bounding rectangle.
class DamageRegion {
public:
    /// Rectangles held at most before they become one.
    static constexpr std::size_t MaxRectangles = 16;

    /// Adds an area (empty ones add nothing), merging as the class describes.
    void Add(System::Drawing::Rectangle area);
    /// Whether anything is damaged, and the rectangles held.
    ///@{
    bool IsEmpty() const { return m_rects.empty(); }
    const std::vector<System::Drawing::Rectangle>& GetRectangles() const { return m_rects; }
    ///@}
    /// The rectangle around all held (empty when none).
    System::Drawing::Rectangle GetBounds() const;
    /// The rectangles held, leaving the region empty.
    std::vector<System::Drawing::Rectangle> Take();
    /// Forgets every rectangle.
    void Clear() { m_rects.clear(); }

private:
    std::vector<System::Drawing::Rectangle> m_rects;
};

}  // namespace System::Windows::Forms
