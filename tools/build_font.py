#!/usr/bin/python3
"""Builds the monospace font embedded into every PDF document.

FreeMono with every composite glyph flattened into plain contours (libharu 2.3.0
drops nested components, so "й" would lose its breve), plus "ᴪ" (U+1D2A), the
Coptic letters and Georgian Asomtavruli taken from FreeSerif and fitted into the
monospace cell. Combining marks that FreeMono places over the following cell
(the Hebrew points) are moved back over the preceding one, as all its other
marks are, since each sign is drawn in its own cell. Hinting, layout tables and code points above U+FFFF (which
libharu 2.3.0 cannot draw) are left out.

Usage: tools/build_font.py [OUTPUT]   (default: data/font/molk-mono.ttf)
Needs Debian's fonts-freefont-ttf and python3-fonttools.
"""
import os
import sys
import unicodedata

from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphCoordinates
from fontTools.ttLib.tables import ttProgram

FREEFONT = "/usr/share/fonts/truetype/freefont"
KEEP_TABLES = ["head", "hhea", "maxp", "OS/2", "hmtx", "cmap", "loca", "glyf", "name", "post"]
FAMILY = "MOLK Mono"
PS_NAME = "MolkMono"


def serif_ranges():
    """Code points taken from FreeSerif: small capital psi, Coptic, Asomtavruli."""
    yield 0x1D2A
    yield from range(0x03E2, 0x03F0)  # Coptic letters of the Greek block
    yield from range(0x2C80, 0x2D00)  # Coptic
    yield from range(0x10A0, 0x10C6)  # Georgian Asomtavruli


def flatten(glyph, glyf):
    """Turns a composite glyph into a simple one with the same outline."""
    coords, end_pts, flags = glyph.getCoordinates(glyf)
    out = Glyph()
    out.numberOfContours = len(end_pts)
    out.coordinates = GlyphCoordinates(coords)
    out.endPtsOfContours = list(end_pts)
    out.flags = bytearray(f & 1 for f in flags)
    out.program = ttProgram.Program()
    out.program.fromBytecode(b"")
    return out


def plain_glyph(glyph, glyf):
    if glyph.isComposite():
        return flatten(glyph, glyf)
    if glyph.numberOfContours > 0:
        glyph.program = ttProgram.Program()
        glyph.program.fromBytecode(b"")
    return glyph


def fit_into_cell(glyph, glyf, advance):
    """Scales a glyph down (uniformly) to fit the cell and centres it."""
    if glyph.numberOfContours <= 0:
        return glyph
    glyph.recalcBounds(glyf)
    width = glyph.xMax - glyph.xMin
    room = advance * 0.92
    scale = min(1.0, room / width) if width > 0 else 1.0
    centre = (glyph.xMin + glyph.xMax) / 2.0
    coords = GlyphCoordinates(
        [(round((x - centre) * scale + advance / 2.0), round(y * scale)) for x, y in glyph.coordinates])
    glyph.coordinates = coords
    glyph.recalcBounds(glyf)
    return glyph


def rename(font):
    name = font["name"]
    keep = []
    for rec in name.names:
        if rec.nameID in (0, 2, 5, 13, 14):
            keep.append(rec)
    name.names = keep
    name.setName(FAMILY, 1, 3, 1, 0x409)
    name.setName(FAMILY, 4, 3, 1, 0x409)
    name.setName(FAMILY + " Regular", 3, 3, 1, 0x409)
    name.setName(PS_NAME, 6, 3, 1, 0x409)
    name.setName(FAMILY, 1, 1, 0, 0)
    name.setName(FAMILY, 4, 1, 0, 0)
    name.setName(PS_NAME, 6, 1, 0, 0)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "font", "molk-mono.ttf")

    mono = TTFont(os.path.join(FREEFONT, "FreeMono.ttf"))
    serif = TTFont(os.path.join(FREEFONT, "FreeSerif.ttf"))
    glyf = mono["glyf"]
    hmtx = mono["hmtx"]
    advance = hmtx["a"][0]

    cmap = {cp: g for cp, g in mono.getBestCmap().items() if cp <= 0xFFFF}

    # Flatten every glyph first: components refer to other glyphs of the same table.
    order = mono.getGlyphOrder()
    flat = {name: plain_glyph(glyf[name], glyf) for name in order}
    for name in order:
        glyf[name] = flat[name]

    # Zero-width marks drawn to the right of the pen belong to the previous cell.
    for cp, name in cmap.items():
        glyph = glyf[name]
        if unicodedata.category(chr(cp)) not in ("Mn", "Me") or hmtx[name][0] != 0:
            continue
        if glyph.numberOfContours <= 0:
            continue
        glyph.recalcBounds(glyf)
        if glyph.xMin < 0:
            continue
        glyph.coordinates = GlyphCoordinates([(x - advance, y) for x, y in glyph.coordinates])
        glyph.recalcBounds(glyf)
        hmtx[name] = (0, glyph.xMin)

    serif_glyf = serif["glyf"]
    serif_cmap = serif.getBestCmap()
    order = list(order)
    for cp in serif_ranges():
        src_name = serif_cmap.get(cp)
        if src_name is None:
            continue
        glyph = plain_glyph(serif_glyf[src_name], serif_glyf)
        glyph = fit_into_cell(glyph, serif_glyf, advance)
        new_name = "molk_u%04X" % cp
        order.append(new_name)
        glyf.glyphs[new_name] = glyph
        glyf.glyphOrder = order
        hmtx[new_name] = (advance, glyph.xMin if glyph.numberOfContours > 0 else 0)
        cmap[cp] = new_name
    mono.setGlyphOrder(order)
    glyf.glyphOrder = order

    for tag in list(mono.keys()):
        if tag not in KEEP_TABLES and tag != "GlyphOrder":
            del mono[tag]

    table = newTable("cmap")
    table.tableVersion = 0
    subtables = []
    for platform, encoding in ((0, 3), (3, 1)):
        sub = cmap_format_4(4)
        sub.platformID, sub.platEncID, sub.language = platform, encoding, 0
        sub.cmap = dict(cmap)
        subtables.append(sub)
    table.tables = subtables
    mono["cmap"] = table

    mono["post"].formatType = 2.0
    mono["post"].extraNames = []
    mono["post"].mapping = {}
    mono["maxp"].maxSizeOfInstructions = 0
    mono["maxp"].maxFunctionDefs = 0
    mono["maxp"].maxInstructionDefs = 0
    mono["maxp"].maxStorage = 0
    mono["maxp"].maxTwilightPoints = 0
    mono["maxp"].maxStackElements = 0
    mono["maxp"].maxZones = 1
    rename(mono)

    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    mono.save(out_path)

    check = TTFont(out_path)
    composites = sum(1 for g in check.getGlyphOrder() if check["glyf"][g].isComposite())
    assert composites == 0, composites
    best = check.getBestCmap()
    for cp in (0x0439, 0x0451, 0x1D2A, 0x05B0, 0x1F00, 0x2C80, 0x10A0):
        assert cp in best, hex(cp)
    print("%s: %d glyphs, %d code points" % (out_path, len(check.getGlyphOrder()), len(best)))


if __name__ == "__main__":
    main()
