"""Makes the DXF files the reader's tests read, and says what ezdxf finds in them.

usage: make_dxf.py OUT_DIR

Writes one file per case into OUT_DIR and, beside each, NAME.txt with what ezdxf reads from it,
one tab-separated record a line:
  block NAME                  the blocks (the model space as "*Model_Space"), each followed by
  blockunits CODE             its own insertion units (0: the drawing's),
  base X Y Z                  its base point,
  count TYPE N                its entities by type,
  box X0 Y0 Z0 X1 Y1 Z1       and the bounding box of what it draws, in the drawing's units
  units CODE                  the drawing's $INSUNITS
"""
import math
import os
import sys

import ezdxf
from ezdxf import bbox, colors
from ezdxf.math import Vec3


def box_of(doc, entities):
    # What a layer that is off or frozen holds is not drawn.
    hidden = {layer.dxf.name.upper() for layer in doc.layers if layer.is_off() or layer.is_frozen()}
    shown = [e for e in entities if e.dxf.get("layer", "0").upper() not in hidden]
    ext = bbox.extents(shown, fast=False)
    if not ext.has_data:
        return None
    return [list(ext.extmin), list(ext.extmax)]


def describe(doc):
    lines = ["units\t%d" % doc.header.get("$INSUNITS", 0)]
    for block in doc.blocks:
        name = block.name
        if name.upper() == "*MODEL_SPACE":
            name = "*Model_Space"
        elif name.startswith("*"):
            continue
        lines.append("block\t" + name)
        lines.append("blockunits\t%d" % block.block_record.dxf.get("units", 0))
        base = block.block.dxf.base_point
        lines.append("base\t%r\t%r\t%r" % (base.x, base.y, base.z))
        counts = {}
        for e in block:
            counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
            for attrib in getattr(e, "attribs", []):  # they follow their insert
                counts["ATTRIB"] = counts.get("ATTRIB", 0) + 1
        for kind in sorted(counts):
            lines.append("count\t%s\t%d" % (kind, counts[kind]))
        box = box_of(doc, block)
        if box:
            lines.append("box\t" + "\t".join(repr(v) for v in box[0] + box[1]))
    return "\n".join(lines) + "\n"


def save(doc, out, name, binary=False):
    path = os.path.join(out, name + ".dxf")
    doc.saveas(path, fmt="bin" if binary else "asc")
    with open(os.path.join(out, name + ".txt"), "w", encoding="utf-8") as f:
        f.write(describe(ezdxf.readfile(path)))


def entities(out):
    doc = ezdxf.new("R2018", units=4)  # millimetres
    b = doc.blocks.new("LINES")
    b.add_line((0, 0), (10, 0))
    b.add_line((0, 0, 0), (0, 5, 3))
    b.add_point((20, 20, 1))
    b = doc.blocks.new("CURVES")
    b.add_circle((0, 0), 5)
    b.add_arc((20, 0), 4, 30, 200)
    b.add_ellipse((40, 0), major_axis=(6, 2, 0), ratio=0.5)
    b.add_ellipse((60, 0), major_axis=(0, 5, 0), ratio=0.3, start_param=0.5, end_param=2.5)
    b = doc.blocks.new("POLYLINES")
    b.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0, 0, 0, 0), (10, 10, 0, 0, -1), (0, 10)], format="xyseb", close=True)
    b.add_lwpolyline([(20, 0), (30, 5), (40, 0)])
    b.add_polyline2d([(0, 20), (10, 25), (20, 20)], close=True)
    b.add_polyline3d([(0, 0, 0), (5, 5, 5), (10, 0, 10)])
    b = doc.blocks.new("FACES")
    b.add_3dface([(0, 0, 0), (10, 0, 0), (10, 10, 5), (0, 10, 5)])
    b.add_solid([(20, 0), (30, 0), (20, 10), (30, 10)])
    b.add_trace([(40, 0), (50, 0), (40, 5)])
    mesh = b.add_polyface()
    mesh.append_face([(0, 20, 0), (10, 20, 0), (10, 30, 0)])
    mesh.append_face([(0, 20, 0), (10, 30, 0), (0, 30, 2)])
    b = doc.blocks.new("OCS")
    b.add_circle((3, 4, 1), 2, dxfattribs={"extrusion": (0, 0, -1)})
    b.add_arc((3, 4, 1), 2, 0, 90, dxfattribs={"extrusion": (1, 1, 1)})
    b.add_lwpolyline([(0, 0), (5, 0), (5, 5)], dxfattribs={"extrusion": (0, 1, 1), "elevation": 2})
    b = doc.blocks.new("TEXTS")
    b.add_text("Left", dxfattribs={"height": 2.5}).set_placement((0, 0))
    b.add_text("Centre", dxfattribs={"height": 2, "rotation": 30}).set_placement(
        (10, 10), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    b.add_mtext("{\\fArial|b1;Bold} line\\Psecond \\U+00E9t\\U+00E9", dxfattribs={"char_height": 1.5, "insert": (0, -10), "attachment_point": 7})
    b = doc.blocks.new("Name with blank#1")
    b.add_line((0, 0), (1, 1))
    msp = doc.modelspace()
    msp.add_blockref("LINES", (100, 0))
    msp.add_circle((0, 0), 1)
    save(doc, out, "entities")


def curves(out):
    doc = ezdxf.new("R2018", units=4)
    b = doc.blocks.new("SPLINES")
    b.add_open_spline([(0, 0), (10, 10), (20, -10), (30, 0), (40, 5)], degree=3)
    b.add_rational_spline([(0, 20), (10, 30), (20, 20)], weights=[1, 3, 1], degree=2)
    b.add_spline_control_frame(fit_points=[(0, 40), (10, 45), (20, 38), (30, 44)])
    b = doc.blocks.new("HATCHES")
    solid = b.add_hatch(color=2)
    solid.paths.add_polyline_path([(0, 0, 0), (10, 0, 0.5), (10, 10, 0), (0, 10, 0)], is_closed=True)
    pattern = b.add_hatch()
    pattern.set_pattern_fill("ANSI31", scale=0.5)
    edges = pattern.paths.add_edge_path()
    edges.add_line((20, 0), (30, 0))
    edges.add_arc((30, 5), radius=5, start_angle=-90, end_angle=90)
    edges.add_ellipse((25, 10), major_axis=(-5, 0), ratio=0.4, start_angle=0, end_angle=180)
    edges.add_line((20, 10), (20, 0))
    b = doc.blocks.new("MESHES")
    mesh = b.add_polymesh(size=(3, 4))
    for m in range(3):
        for n in range(4):
            mesh.set_mesh_vertex((m, n), (m * 2, n * 2, (m * n) % 3))
    b = doc.blocks.new("DIMS")
    b.add_line((0, 0), (5, 0))
    b.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(5, 0)).render()
    b.add_lwpolyline([(0, -2), (5, -2)])
    doc.modelspace().add_blockref("SPLINES", (0, 0))
    save(doc, out, "curves")


def symbols(out):
    """A small symbol library, as the sample drawing of the demo (examples/data/symbols.dxf)."""
    doc = ezdxf.new("R2018", units=4)
    doc.layers.add("FURNITURE", color=30)
    doc.layers.add("WALLS", color=8)
    door = doc.blocks.new("DOOR")
    door.add_line((0, 0), (900, 0), dxfattribs={"layer": "WALLS"})
    door.add_line((0, 0), (0, 900), dxfattribs={"color": 0})
    door.add_arc((0, 0), 900, 0, 90, dxfattribs={"color": 4})
    door.add_attdef("NUMBER", (100, 100), text="D1", dxfattribs={"height": 120})
    window = doc.blocks.new("WINDOW")
    window.add_lwpolyline([(0, 0), (1200, 0), (1200, 150), (0, 150)], close=True, dxfattribs={"layer": "WALLS"})
    window.add_line((0, 75), (1200, 75), dxfattribs={"color": 5})
    chair = doc.blocks.new("CHAIR")
    chair.add_lwpolyline([(0, 0, 0, 0, 0), (450, 0, 0, 0, 0), (450, 450, 0, 0, 0.4), (0, 450)], format="xyseb",
                         close=True, dxfattribs={"layer": "FURNITURE"})
    chair.add_solid([(0, 450), (450, 450), (0, 520), (450, 520)], dxfattribs={"color": 0})
    table = doc.blocks.new("TABLE")
    table.add_circle((0, 0), 600, dxfattribs={"layer": "FURNITURE"})
    for k in range(4):
        angle = k * 90 + 45
        table.add_blockref("CHAIR", (math.cos(math.radians(angle)) * 850, math.sin(math.radians(angle)) * 850),
                           dxfattribs={"rotation": angle + 90, "color": 1 + k})
    table.add_text("Table", dxfattribs={"height": 150}).set_placement(
        (0, 0), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    north = doc.blocks.new("NORTH ARROW")
    north.add_circle((0, 0), 300)
    hatch = north.add_hatch(color=1)
    hatch.paths.add_polyline_path([(0, 280), (-120, -200), (0, -100), (120, -200)], is_closed=True)
    north.add_mtext("N", dxfattribs={"char_height": 150, "insert": (0, 330), "attachment_point": 8})
    msp = doc.modelspace()
    msp.add_blockref("TABLE", (0, 0))
    msp.add_blockref("DOOR", (2000, -1000)).add_auto_attribs({"NUMBER": "D7"})
    msp.add_blockref("WINDOW", (-1500, 1200), dxfattribs={"rotation": 15})
    msp.add_blockref("NORTH ARROW", (2500, 1500), dxfattribs={"xscale": 0.8, "yscale": 0.8})
    save(doc, out, "symbols")


def inserts(out):
    doc = ezdxf.new("R2018", units=6)  # metres
    leaf = doc.blocks.new("LEAF", base_point=(1, 1))
    leaf.add_line((1, 1), (3, 1))
    leaf.add_circle((2, 2), 0.5)
    mid = doc.blocks.new("MID")
    mid.add_blockref("LEAF", (0, 0), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2})
    mid.add_blockref("LEAF", (10, 0), dxfattribs={"xscale": -1})
    mid.add_line((0, 0), (0, 5))
    top = doc.blocks.new("TOP")
    top.add_blockref("MID", (0, 0), dxfattribs={"extrusion": (0, 0, -1)})
    top.add_blockref("MID", (0, 20), dxfattribs={"extrusion": (1, 2, 3), "rotation": 15})
    grid = doc.blocks.new("GRID")
    ref = grid.add_blockref("LEAF", (0, 0))
    ref.grid(size=(2, 3), spacing=(4, 5))
    save(doc, out, "inserts")


def colours(out):
    doc = ezdxf.new("R2018")
    doc.layers.add("RED", color=1)
    doc.layers.add("OFF", color=3).off()
    doc.layers.add("FROZEN", color=4).freeze()
    doc.layers.add("TRUE").rgb = (0x12, 0x34, 0x56)
    inner = doc.blocks.new("INNER")
    inner.add_line((0, 0), (1, 0), dxfattribs={"color": 0})  # ByBlock
    outer = doc.blocks.new("OUTER")
    outer.add_blockref("INNER", (0, 0), dxfattribs={"color": 0})
    outer.add_line((0, 1), (1, 1), dxfattribs={"color": 0})
    shown = doc.blocks.new("SHOWN")
    shown.add_blockref("OUTER", (0, 0), dxfattribs={"color": 5})  # blue, through two levels
    shown.add_line((0, 2), (1, 2), dxfattribs={"layer": "RED"})  # ByLayer
    shown.add_line((0, 3), (1, 3), dxfattribs={"true_color": colors.rgb2int((0xAB, 0xCD, 0xEF))})
    shown.add_line((0, 4), (1, 4), dxfattribs={"color": 7})
    shown.add_line((0, 5), (1, 5), dxfattribs={"color": 30})
    shown.add_line((0, 6), (1, 6), dxfattribs={"layer": "TRUE"})
    shown.add_line((0, 7), (1, 7), dxfattribs={"layer": "OFF"})
    shown.add_line((0, 8), (1, 8), dxfattribs={"layer": "FROZEN"})
    save(doc, out, "colours")


def versions(out):
    for version in ("R12", "R2000", "R2018"):
        doc = ezdxf.new(version, units=1)  # inches
        b = doc.blocks.new("PART")
        b.add_line((0, 0), (2, 0))
        b.add_arc((1, 0), 1, 0, 180)
        b.add_text("Part", dxfattribs={"height": 0.25}).set_placement((0, -0.5))
        doc.modelspace().add_blockref("PART", (5, 5))
        save(doc, out, "version-" + version)


def codepage(out):
    doc = ezdxf.new("R2000")
    doc.encoding = "cp1251"  # written into $DWGCODEPAGE on saving
    b = doc.blocks.new("Блок")
    b.add_text("Привет", dxfattribs={"height": 1})
    b.add_line((0, 0), (3, 0))
    save(doc, out, "codepage")


def binary(out):
    doc = ezdxf.new("R2018", units=4)
    b = doc.blocks.new("BIN")
    b.add_line((0, 0), (10, 5))
    b.add_circle((3, 3), 2)
    b.add_lwpolyline([(0, 0), (4, 0), (4, 4)], close=True)
    doc.modelspace().add_blockref("BIN", (0, 0))
    save(doc, out, "binary", binary=True)
    old = ezdxf.new("R12")
    b = old.blocks.new("OLD")
    b.add_line((0, 0), (3, 4))
    b.add_arc((0, 0), 2, 10, 80)
    old.modelspace().add_blockref("OLD", (1, 1))
    save(old, out, "binary-R12", binary=True)


def units(out):
    doc = ezdxf.new("R2018", units=4)  # millimetres, and a block in inches
    inch = doc.blocks.new("INCH_PART")
    doc.block_records.get("INCH_PART").dxf.units = 1
    inch.add_line((0, 0), (10, 0))
    inch.add_circle((5, 5), 2)
    mm = doc.blocks.new("MM_PART")
    mm.add_blockref("INCH_PART", (0, 0))
    save(doc, out, "units")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for make in (entities, curves, symbols, inserts, colours, versions, codepage, binary, units):
        make(out)


if __name__ == "__main__":
    main()
