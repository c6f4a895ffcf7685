/*
 * Folds each new rectangle into the ones it covers or joins cheaply, then stores the result once a
 * full scan finds nothing more to merge. Taking the list swaps it out, so the region is empty
 * afterwards.
 */
#include "platform/forms/DamageRegion.h"

#include <utility>

namespace System::Windows::Forms {

using System::Drawing::Rectangle;

namespace {

// Widened before multiplying, since 50000 by 50000 overflows an int.
long long Area(const Rectangle& r) { return r.IsEmpty() ? 0 : static_cast<long long>(r.Width) * r.Height; }

bool Touch(const Rectangle& a, const Rectangle& b) {
    return a.X <= b.Right() && b.X <= a.Right() && a.Y <= b.Bottom() && b.Y <= a.Bottom();
}

}  // namespace

void DamageRegion::Add(Rectangle area) {
    if (area.IsEmpty()) return;
    // Growing one rectangle may let it swallow or join others, so merge until nothing changes.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < m_rects.size(); ++i) {
            const Rectangle& held = m_rects[i];
            if (held.Contains(area)) return;
            const Rectangle joined = Rectangle::Union(held, area);
            // Side by side, (0,0,10,10) and (10,0,10,10) join: 200 <= 100 + 100. Corner to corner
            // with (10,10,10,10) the union is 400, so both stay.
            const bool cheap = Touch(held, area) &&
                               Area(joined) <= Area(held) + Area(area) - Area(Rectangle::Intersect(held, area));
            if (area.Contains(held) || cheap) {
                area = joined;
                // Erasing invalidates held and the index, hence the restart; each merge shortens
                // the list, so the loop ends.
                m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    m_rects.push_back(area);
    if (m_rects.size() > MaxRectangles) {
        const Rectangle all = GetBounds();
        m_rects.assign(1, all);
    }
}

Rectangle DamageRegion::GetBounds() const {
    Rectangle all;
    for (const Rectangle& r : m_rects) all = Rectangle::Union(all, r);
    return all;
}

std::vector<Rectangle> DamageRegion::Take() {
    std::vector<Rectangle> taken;
    taken.swap(m_rects);
    return taken;
}

}  // namespace System::Windows::Forms
