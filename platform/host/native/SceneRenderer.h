#pragma once

// Internal to the simulated host's display: not part of the native interface.

#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/host/native/FaceEdges.h"
#include "platform/host/native/Projector.h"
#include "platform/host/native/ScreenStroke.h"
#include "platform/host/native/ZvElementDescr.h"
#include "platform/host/native/HostInternal.h"
#include "platform/host/native/ZvWindow.h"

namespace zv::detail {

// Draws one descriptor chain, already turned into view coordinates, into a Cairo context whose
// clip is the target rectangle (see ZvWindow.h for the render modes).
//
// Wireframe streams the chain: each element is projected and stroked in chain order, holding
// nothing but one element's points. Hidden line and smooth keep one small record an element (no
// points) to paint in depth order, farthest first, and project each element again as it is painted.
class SceneRenderer {
public:
    struct Target {
        double left, top, right, bottom;  // the clip, in pixels
    };

    // origin: the low corner of the box the drawing is fitted by; tolerance: how near two points
    // (or a point and a plane) are the same, in view units.
    SceneRenderer(cairo_t* cr, const ZVViewFlags& flags, const Projector& project, Target target,
                  const DPoint3d& origin, double tolerance, const std::atomic<bool>* interrupt);

    // ZV_SUCCESS, or ZV_ERROR_INTERRUPTED when the interrupt flag was raised while drawing.
    // elements: how many the chain holds (zevElmdscr_elementCount), to size the records once.
    StatusInt Draw(const ZVElementDescr* chain, std::size_t elements);

private:
    // One element to paint. Sorted in place into painting order, so that painting reads them in
    // turn and no second array of them is needed.
    struct Item {
        // The element's address, or, with the lowest bit set, where it is stored shared: the
        // record (bits 32 and up) among the children of source (bits 1 to 31) in m_sources.
        std::uint64_t ref;
        double depth;  // mean z of the element's points; larger is nearer the viewer
        float minX, minY, maxX, maxY;
        // A face: its index in m_faces. A wire: -1, or, lifted onto a face whose colour it must
        // stand out from, -2 - that face's index.
        std::int32_t face;
        std::uint32_t sequence;  // in chain order: the order of items at the same depth

        bool IsShared() const { return (ref & 1) != 0; }
        const ZVElementDescr* Own() const { return reinterpret_cast<const ZVElementDescr*>(ref); }
        std::uint32_t Source() const { return std::uint32_t(ref >> 1) & 0x7FFFFFFFu; }
        std::uint32_t Record() const { return std::uint32_t(ref >> 32); }
        bool IsFace() const { return face >= 0; }
        std::int32_t Under() const { return face <= -2 ? -2 - face : -1; }
        void SetUnder(std::int32_t f) { face = -2 - f; }
    };
    struct Face {
        std::uint32_t item;
        std::int32_t shape;  // index among the shapes whose edges are classified, or -1 (a disc)
        DPoint3d normal;     // unit; n.p = offset on the face
        double offset;
        double Intensity() const;  // lighting factor for smooth shading
    };

    bool Interrupted() const;
    StatusInt DrawInChainOrder(const ZVElementDescr* chain);
    StatusInt DrawDepthSorted(const ZVElementDescr* chain, std::size_t elements);
    void Collect(const ZVElementDescr* chain, std::size_t elements);
    void LiftWiresOntoFaces();
    // The item's element; one read from shared storage stays valid until the next call that
    // uses the same scratch.
    const ZVElementDescr& Element(const Item& item);
    ElementRef RefOf(const Item& item) const {
        return item.IsShared() ? ElementRef{m_sources[item.Source()], item.Record()} : ElementRef{item.Own(), ElementRef::kOwn};
    }
    const PackedCell& SourceCell(const Item& item) const {
        return *DescriptorAccess::Shared(*m_sources[item.Source()])->cell;
    }
    void PaintFace(const Item& item, const Face& face);
    void PaintWire(const Item& item);
    // Text in the toolkit's font, laid into its plane as the view sees it; a text too small to
    // read, or seen edge-on, is its baseline.
    void PaintText(const ZVElementDescr& e, std::uint32_t colour);
    // Sets the wire's colour and projects its outline into m_screen; false when it has none, or
    // when an identical wire was stroked in that colour with nothing painted since (as when a
    // cell repeats an element), so it need not be drawn again.
    bool ProjectNewWire(const ZVElementDescr& e, std::uint32_t colour, bool* closed);
    // Projects the element's outline into m_screen; false when it has none.
    bool Project(const ZVElementDescr& e, bool* closed);
    bool Outside(float minX, float minY, float maxX, float maxY) const;
    std::uint32_t OwnColour(const ZVElementDescr& e) const;
    std::uint32_t FaceColour(const ZVElementDescr& e, double intensity) const;

    cairo_t* m_cr;
    ZVViewFlags m_flags;
    Projector m_project;
    Target m_target;
    DPoint3d m_origin;
    double m_tolerance;
    const std::atomic<bool>* m_interrupt;
    bool m_hidden, m_smooth, m_edges;
    std::uint32_t m_background, m_wire;

    ScreenStroke m_stroke;
    std::vector<DPoint3d> m_sampled;
    std::vector<ScreenPoint> m_screen;
    ZVElementDescr m_scratch, m_faceScratch;
    // Where the record of the item about to be painted was found ahead of time, if it was.
    const Item* m_locatedItem = nullptr;
    PackedCell::Cursor m_located;
    std::vector<const ZVElementDescr*> m_sources;  // cells whose shared children items name
    std::vector<Item> m_items;
    std::vector<Face> m_faces;
    FaceEdges m_faceEdges;
};

}  // namespace zv::detail
