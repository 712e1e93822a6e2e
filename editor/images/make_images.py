#!/usr/bin/env python3
"""Draws the editing framework's pictures for the English language library: the properties
window's two view buttons (categorized, alphabetical), each raised, pressed, focused and
disabled (bitmaps SORTCU, SORTCD, SORTCF, SORTCX and SORTAU, SORTAD, SORTAF, SORTAX), the scene
list page's add, delete, up and down buttons likewise (ADDIMAGE., DELIMAGE., UPIMAGE.,
DOWNIMAGE.), the scene settings page's two file buttons (OPENFILE.), the 20 x 20 icons of the
five panorama kinds (icons 159, 161, 160, 396, 397 for kinds 0 to 4), the map toolbox's strips
of ten 26 x 26 buttons on magenta, normal, hot and disabled (bitmaps 215, 216, 214), the scene
hotspot page's toolbar strips of seven (fit, actual size, selection, then the jump, URL, sound
and tour hotspots) likewise (230, 229, 228), the skin page's strips of 16 x 16 images on magenta
for its controls toolbar (bitmap 226: the selection tool and eleven control kinds) and its
buttons toolbox (bitmap 227: the selection tool and nineteen button kinds), and the skin
canvas's kind cursors (cursor/<id>.png, 32 x 32 with transparency, hotspot in cursor/<id>.txt):
an arrow with a badge naming the kind the next click places, and the tour-path page's seven
buttons likewise (NEWFRAME., DELFRAME., NEWPATH., DELPATH., DEFPATH., PLAYPATH., SETPATH.), and
the publish page's buttons (OPTION., SETFTP., LPUBLISH.). Plain
Python (zlib only), so the files are reproducible; run it and commit what it writes:
  editor/images/make_images.py language/English
"""
import struct
import sys
import zlib
from pathlib import Path

W, H = 22, 20
FACE, LIGHT, SHADOW, DARK = (192, 192, 192), (255, 255, 255), (128, 128, 128), (0, 0, 0)
GLYPH, ACCENT = (0, 0, 0), (0, 0, 160)

# 5 x 7 letters of the alphabetical glyph.
LETTERS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
}


class Canvas:
    def __init__(self, w=W, h=H, back=FACE):
        self.w, self.h = w, h
        self.px = [[back] * w for _ in range(h)]

    def rect(self, x0, y0, x1, y1, c):  # exclusive right and bottom
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def png(self, path):
        raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in self.px)

        def chunk(tag, data):
            return (struct.pack(">I", len(data)) + tag + data +
                    struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                               chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def edges(c, pressed):
    top, bottom = (SHADOW, LIGHT) if pressed else (LIGHT, DARK)
    c.rect(0, 0, W, 1, top); c.rect(0, 0, 1, H, top)
    c.rect(0, H - 1, W, H, bottom); c.rect(W - 1, 0, W, H, bottom)
    if not pressed:
        c.rect(1, H - 2, W - 1, H - 1, SHADOW); c.rect(W - 2, 1, W - 1, H - 1, SHADOW)


def categorized(c, dx, dy, ink, accent):
    """Two categories: a header box with two indented rows under it each."""
    for top in (3, 10):
        c.rect(4 + dx, top + dy, 8 + dx, top + 4 + dy, accent)
        c.rect(10 + dx, top + 1 + dy, 18 + dx, top + 2 + dy, ink)
        c.rect(10 + dx, top + 3 + dy, 16 + dx, top + 4 + dy, ink)


def alphabetical(c, dx, dy, ink, accent):
    """"A" over "Z" with a downward arrow beside them."""
    for letter, top in (("A", 2), ("Z", 10)):
        for row, bits in enumerate(LETTERS[letter][:7]):
            for col, bit in enumerate(bits):
                if bit == "1" and top + row < 18:
                    c.rect(4 + col + dx, top + row + dy, 5 + col + dx, top + row + 1 + dy, ink)
    c.rect(14 + dx, 3 + dy, 15 + dx, 15 + dy, accent)
    for k in range(3):
        c.rect(12 + k + dx, 13 + k + dy, 17 - k + dx, 14 + k + dy, accent)


def plus(c, dx, dy, ink, accent):
    """A picture frame with a plus: add scenes."""
    c.rect(3 + dx, 4 + dy, 13 + dx, 5 + dy, ink); c.rect(3 + dx, 13 + dy, 13 + dx, 14 + dy, ink)
    c.rect(3 + dx, 4 + dy, 4 + dx, 14 + dy, ink); c.rect(12 + dx, 4 + dy, 13 + dx, 14 + dy, ink)
    c.rect(15 + dx, 9 + dy, 20 + dx, 11 + dy, accent); c.rect(16 + dx, 7 + dy, 18 + dx, 13 + dy, accent)


def cross(c, dx, dy, ink, accent):
    """A picture frame with a cross: delete scenes."""
    c.rect(3 + dx, 4 + dy, 13 + dx, 5 + dy, ink); c.rect(3 + dx, 13 + dy, 13 + dx, 14 + dy, ink)
    c.rect(3 + dx, 4 + dy, 4 + dx, 14 + dy, ink); c.rect(12 + dx, 4 + dy, 13 + dx, 14 + dy, ink)
    for k in range(6):
        c.rect(14 + k + dx, 6 + k + dy, 16 + k + dx, 7 + k + dy, accent)
        c.rect(19 - k + dx, 6 + k + dy, 21 - k + dx, 7 + k + dy, accent)


def arrow_up(c, dx, dy, ink, accent):
    for k in range(6):
        c.rect(10 - k + dx, 5 + k + dy, 12 + k + dx, 6 + k + dy, accent)
    c.rect(9 + dx, 11 + dy, 13 + dx, 16 + dy, ink)


def arrow_down(c, dx, dy, ink, accent):
    c.rect(9 + dx, 4 + dy, 13 + dx, 9 + dy, ink)
    for k in range(6):
        c.rect(10 - k + dx, 15 - k + dy, 12 + k + dx, 16 - k + dy, accent)


def open_file(c, dx, dy, ink, accent):
    """An opened folder: choose a file."""
    c.rect(3 + dx, 6 + dy, 9 + dx, 7 + dy, ink)
    c.rect(3 + dx, 7 + dy, 4 + dx, 16 + dy, ink); c.rect(3 + dx, 15 + dy, 17 + dx, 16 + dy, ink)
    c.rect(9 + dx, 7 + dy, 17 + dx, 8 + dy, ink); c.rect(16 + dx, 8 + dy, 17 + dx, 10 + dy, ink)
    for k in range(5):
        c.rect(6 + k + dx, 10 + k + dy, 19 - k // 2 + dx, 11 + k + dy, accent)


def keyframe_box(c, dx, dy, ink):
    c.rect(4 + dx, 5 + dy, 11 + dx, 6 + dy, ink); c.rect(4 + dx, 12 + dy, 11 + dx, 13 + dy, ink)
    c.rect(4 + dx, 5 + dy, 5 + dx, 13 + dy, ink); c.rect(10 + dx, 5 + dy, 11 + dx, 13 + dy, ink)


def path_rows(c, dx, dy, ink):
    for top in (4, 9, 14):
        c.rect(3 + dx, top + dy, 12 + dx, top + 2 + dy, ink)


def new_frame(c, dx, dy, ink, accent):
    """A keyframe box with a plus."""
    keyframe_box(c, dx, dy, ink)
    c.rect(13 + dx, 8 + dy, 19 + dx, 10 + dy, accent); c.rect(15 + dx, 6 + dy, 17 + dx, 12 + dy, accent)


def delete_frame(c, dx, dy, ink, accent):
    keyframe_box(c, dx, dy, ink)
    for k in range(6):
        c.rect(13 + k + dx, 6 + k + dy, 15 + k + dx, 7 + k + dy, accent)
        c.rect(18 - k + dx, 6 + k + dy, 20 - k + dx, 7 + k + dy, accent)


def new_path(c, dx, dy, ink, accent):
    path_rows(c, dx, dy, ink)
    c.rect(13 + dx, 8 + dy, 19 + dx, 10 + dy, accent); c.rect(15 + dx, 6 + dy, 17 + dx, 12 + dy, accent)


def delete_path(c, dx, dy, ink, accent):
    path_rows(c, dx, dy, ink)
    for k in range(6):
        c.rect(13 + k + dx, 6 + k + dy, 15 + k + dx, 7 + k + dy, accent)
        c.rect(18 - k + dx, 6 + k + dy, 20 - k + dx, 7 + k + dy, accent)


def default_path(c, dx, dy, ink, accent):
    """Path rows with a star beside them."""
    path_rows(c, dx, dy, ink)
    c.rect(15 + dx, 5 + dy, 17 + dx, 15 + dy, accent); c.rect(12 + dx, 9 + dy, 20 + dx, 11 + dy, accent)
    c.rect(13 + dx, 7 + dy, 19 + dx, 13 + dy, accent)


def play_path(c, dx, dy, ink, accent):
    """A play triangle."""
    for k in range(6):
        c.rect(7 + dx, 4 + k + dy, 8 + 2 * k + dx, 5 + k + dy, accent)
        c.rect(7 + dx, 15 - k + dy, 8 + 2 * k + dx, 16 - k + dy, accent)
    c.rect(7 + dx, 4 + dy, 8 + dx, 16 + dy, ink)


def set_path(c, dx, dy, ink, accent):
    """A ruler with a downward arrow: the scale menu."""
    c.rect(3 + dx, 5 + dy, 13 + dx, 7 + dy, ink)
    for x in (3, 6, 9, 12):
        c.rect(x + dx, 7 + dy, x + 1 + dx, 10 + dy, ink)
    for k in range(4):
        c.rect(14 + k + dx, 9 + k + dy, 21 - k + dx, 10 + k + dy, accent)


def kind_icon(kind):
    """20 x 20 on white: a globe for spheres, a drum for cylinders, a sheet for flat pictures;
    the second viewer's kinds carry a small square in the corner."""
    white, blue, green = (255, 255, 255), (0, 0, 160), (0, 128, 0)
    c = Canvas(20, 20, white)
    if kind in (0, 4):
        for y in range(20):
            for x in range(20):
                d = (x - 9.5) ** 2 + (y - 9.5) ** 2
                if 49 <= d <= 72 or (d < 49 and (abs(y - 9.5) < 1 or abs(x - 9.5) < 1)):
                    c.px[y][x] = blue
    elif kind in (1, 3):
        c.rect(4, 4, 16, 6, green); c.rect(4, 14, 16, 16, green)
        c.rect(3, 5, 4, 15, green); c.rect(16, 5, 17, 15, green)
    else:
        c.rect(3, 4, 17, 16, DARK); c.rect(4, 5, 16, 15, (255, 255, 192))
        c.rect(5, 11, 15, 14, green)
    if kind in (3, 4):
        c.rect(15, 15, 20, 20, (192, 0, 0))
    return c


def button(glyph, state):
    c = Canvas()
    pressed = state == "D"
    edges(c, pressed)
    shift = 1 if pressed else 0
    if state == "X":
        glyph(c, 1, 1, LIGHT, LIGHT)
        glyph(c, 0, 0, SHADOW, SHADOW)
    else:
        glyph(c, shift, shift, GLYPH, ACCENT)
    if state == "F":  # the dotted focus rectangle
        for x in range(3, W - 3, 2):
            c.rect(x, 2, x + 1, 3, DARK); c.rect(x, H - 3, x + 1, H - 2, DARK)
        for y in range(3, H - 3, 2):
            c.rect(2, y, 3, y + 1, DARK); c.rect(W - 3, y, W - 2, y + 1, DARK)
    return c


# The publish page's buttons besides OPENFILE. (the scene settings page's, also the FTP settings
# button): compression options, the pop-up window look and publish. Bitmaps OPTION., SETFTP.,
# LPUBLISH.
def option(c, dx, dy, ink, accent):
    """A slider: a track with a knob, for the compression rate."""
    c.rect(3 + dx, 9 + dy, 19 + dx, 11 + dy, ink)
    c.rect(11 + dx, 5 + dy, 14 + dx, 15 + dy, accent)
    for x in range(4, 19, 4):
        c.rect(x + dx, 14 + dy, x + 1 + dx, 16 + dy, ink)


def set_window(c, dx, dy, ink, accent):
    """A small window with a title bar: the pop-up window's look."""
    c.rect(3 + dx, 4 + dy, 19 + dx, 16 + dy, ink); c.rect(4 + dx, 7 + dy, 18 + dx, 15 + dy, LIGHT)
    c.rect(4 + dx, 5 + dy, 15 + dx, 6 + dy, accent); c.rect(16 + dx, 5 + dy, 18 + dx, 6 + dy, LIGHT)


def publish_globe(c, dx, dy, ink, accent):
    """A page with an arrow out of it: publish."""
    c.rect(3 + dx, 3 + dy, 12 + dx, 17 + dy, ink); c.rect(4 + dx, 4 + dy, 11 + dx, 16 + dy, LIGHT)
    c.rect(10 + dx, 9 + dy, 17 + dx, 11 + dy, accent)
    for k in range(4):
        c.rect(15 - k + dx, 6 + k + dy, 16 - k + dx, 14 - k + dy, accent)
    c.rect(16 + dx, 7 + dy, 17 + dx, 13 + dy, accent); c.rect(17 + dx, 8 + dy, 18 + dx, 12 + dy, accent)
    c.rect(18 + dx, 9 + dy, 19 + dx, 11 + dy, accent)


PUBLISH_BUTTONS = (("OPTION", option), ("SETFTP", set_window), ("LPUBLISH", publish_globe))


MAGENTA = (255, 0, 255)
T = 26  # the map toolbox's image size


def map_glyph(c, i, ink, accent):
    """Button i of the map toolbox at x = 26 i: open, remove, fit, actual size, selection, then
    the image, URL, sound and tour hotspots and the compass."""
    x = i * T
    r = lambda x0, y0, x1, y1, col: c.rect(x + x0, y0, x + x1, y1, col)
    if i == 0:  # a folder
        r(3, 8, 23, 21, accent); r(3, 6, 11, 8, accent); r(5, 10, 21, 19, LIGHT)
    elif i == 1:  # a cross
        for k in range(16):
            r(5 + k, 5 + k, 7 + k, 7 + k, ink); r(19 - k, 5 + k, 21 - k, 7 + k, ink)
    elif i == 2:  # a frame with inward corners
        r(3, 3, 23, 5, ink); r(3, 21, 23, 23, ink); r(3, 3, 5, 23, ink); r(21, 3, 23, 23, ink)
        r(9, 9, 17, 17, accent)
    elif i == 3:  # "1:1"
        r(6, 6, 8, 20, ink); r(12, 9, 14, 11, ink); r(12, 15, 14, 17, ink); r(18, 6, 20, 20, ink)
    elif i == 4:  # an arrow pointer
        for k in range(14):
            r(7, 4 + k, 8 + k // 2 + 1, 5 + k, ink)
        r(11, 16, 13, 22, ink)
    elif i in (5, 6, 7, 8):  # a hotspot square with a letter bar per kind
        r(4, 4, 22, 22, ink); r(6, 6, 20, 20, LIGHT)
        for k in range(i - 4):
            r(8, 8 + 3 * k, 18, 10 + 3 * k, accent)
    else:  # the compass: a ring with a needle
        r(5, 5, 21, 7, ink); r(5, 19, 21, 21, ink); r(5, 5, 7, 21, ink); r(19, 5, 21, 21, ink)
        r(12, 7, 14, 13, (200, 0, 0)); r(12, 13, 14, 19, ink)


def map_strip(state):
    c = Canvas(10 * T, T, MAGENTA)
    for i in range(10):
        if state == "X":
            map_glyph(c, i, SHADOW, SHADOW)
        elif state == "H":
            map_glyph(c, i, GLYPH, (0, 96, 255))
        else:
            map_glyph(c, i, GLYPH, ACCENT)
    return c


# The scene hotspot toolbar's buttons are the map toolbox's view, selection and hotspot ones.
HOTSPOT_GLYPHS = (2, 3, 4, 5, 6, 7, 8)


def hotspot_strip(state):
    c = Canvas(len(HOTSPOT_GLYPHS) * T, T, MAGENTA)
    for k, glyph in enumerate(HOTSPOT_GLYPHS):
        strip = Canvas(10 * T, T, MAGENTA)
        if state == "X":
            map_glyph(strip, glyph, SHADOW, SHADOW)
        elif state == "H":
            map_glyph(strip, glyph, GLYPH, (0, 96, 255))
        else:
            map_glyph(strip, glyph, GLYPH, ACCENT)
        for y in range(T):
            c.px[y][k * T:(k + 1) * T] = strip.px[y][glyph * T:(glyph + 1) * T]
    return c


# 3 x 5 letters of the skin badges.
SMALL = {
    "A": ["010", "101", "111", "101", "101"], "B": ["110", "101", "110", "101", "110"],
    "C": ["011", "100", "100", "100", "011"], "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "110", "100", "111"], "F": ["111", "100", "110", "100", "100"],
    "H": ["101", "101", "111", "101", "101"], "I": ["111", "010", "010", "010", "111"],
    "L": ["100", "100", "100", "100", "111"], "M": ["101", "111", "111", "101", "101"],
    "N": ["101", "111", "111", "111", "101"], "P": ["110", "101", "110", "100", "100"],
    "R": ["110", "101", "110", "101", "101"], "S": ["011", "100", "010", "001", "110"],
    "T": ["111", "010", "010", "010", "010"], "U": ["101", "101", "101", "101", "111"],
    "V": ["101", "101", "101", "101", "010"], "W": ["101", "101", "111", "111", "101"],
    "X": ["101", "101", "010", "101", "101"], "Y": ["101", "101", "010", "010", "010"],
    "Z": ["111", "001", "010", "100", "111"], "+": ["000", "010", "111", "010", "000"],
    "-": ["000", "000", "111", "000", "000"],
}

# The controls toolbar's images in button order, then the toolbox's (None: the arrow).
SKIN_TOOLBAR = [None, "VW", "MP", "IM", "LB", "CB", "TN", "AI", "TL", "SD", "SB", "LA"]
SKIN_TOOLBOX = [None, "PL", "PR", "TU", "TD", "Z+", "Z-", "PV", "NX", "FW", "BW", "RS", "ST",
                "CL", "MU", "HE", "WL", "SC", "PY", "HA"]
# The kind cursors the library lacks so far, by id.
SKIN_CURSORS = {
    263: "VW", 256: "MP", 264: "IM", 255: "LB", 248: "CB", 266: "TN", 249: "AI", 267: "TL",
    260: "SD", 262: "SB", 253: "LA", 254: "PL", 259: "PR", 268: "TU", 250: "TD", 269: "Z+",
    245: "Z-", 403: "NX", 402: "PV", 258: "RS", 270: "PN", 400: "ST", 247: "CL", 252: "HE",
    401: "PY", 271: "HA", 246: "BW", 251: "FW",
}
ARROW = ["1", "11", "121", "1221", "12221", "122221", "1222221", "12222221", "122222221",
         "1222222221", "12222211111", "1221221", "121 1221", "11  1221", "1    1221", "     1221",
         "      11"]


def letters(c, x, y, text, ink):
    for letter in text:
        for row, bits in enumerate(SMALL[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    c.rect(x + col, y + row, x + col + 1, y + row + 1, ink)
        x += 4


def skin_strip(glyphs):
    c = Canvas(16 * len(glyphs), 16, MAGENTA)
    for i, text in enumerate(glyphs):
        x = 16 * i
        if text is None:
            for row, line in enumerate(ARROW[:14]):
                for col, ch in enumerate(line[:12]):
                    if ch != " ":
                        c.rect(x + 3 + col, 1 + row, x + 4 + col, 2 + row,
                               DARK if ch == "1" else LIGHT)
            continue
        c.rect(x + 1, 3, x + 15, 13, DARK); c.rect(x + 2, 4, x + 14, 12, LIGHT)
        letters(c, x + 1 + (14 - (4 * len(text) - 1)) // 2, 5, text, ACCENT)
    return c


def cursor_png(path, text):
    """32 x 32 RGBA: the arrow at the hotspot (1, 1) and the badge at the lower right."""
    clear = (0, 0, 0, 0)
    px = [[clear] * 32 for _ in range(32)]

    def put(x0, y0, x1, y1, col):
        for y in range(y0, y1):
            for x in range(x0, x1):
                px[y][x] = col
    for row, line in enumerate(ARROW):
        for col, ch in enumerate(line):
            if ch != " ":
                put(1 + col, 1 + row, 2 + col, 2 + row,
                    (0, 0, 0, 255) if ch == "1" else (255, 255, 255, 255))
    put(14, 19, 31, 29, (0, 0, 0, 255)); put(15, 20, 30, 28, (255, 224, 96, 255))
    x = 15 + (15 - (4 * len(text) - 1)) // 2
    for letter in text:
        for row, bits in enumerate(SMALL[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    put(x + col, 21 + row, x + col + 1, 22 + row, (0, 0, 0, 255))
        x += 4
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in px)

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", 32, 32, 8, 6, 0, 0, 0)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "language/English") / "bitmap"
    out.mkdir(parents=True, exist_ok=True)
    for prefix, glyph in (("SORTC", categorized), ("SORTA", alphabetical), ("ADDIMAGE", plus),
                          ("DELIMAGE", cross), ("UPIMAGE", arrow_up),
                          ("DOWNIMAGE", arrow_down), ("OPENFILE", open_file),
                          ("NEWFRAME", new_frame),
                          ("DELFRAME", delete_frame), ("NEWPATH", new_path),
                          ("DELPATH", delete_path), ("DEFPATH", default_path),
                          ("PLAYPATH", play_path), ("SETPATH", set_path)) + PUBLISH_BUTTONS:
        for state in "UDFX":
            button(glyph, state).png(out / ("%s%s.png" % (prefix, state)))
    icons = out.parent / "icon"
    icons.mkdir(parents=True, exist_ok=True)
    for kind, number in enumerate((159, 161, 160, 396, 397)):
        kind_icon(kind).png(icons / ("%d.png" % number))
    for number, state in ((215, "U"), (216, "H"), (214, "X")):
        map_strip(state).png(out / ("%d.png" % number))
    for number, state in ((230, "U"), (229, "H"), (228, "X")):
        hotspot_strip(state).png(out / ("%d.png" % number))
    skin_strip(SKIN_TOOLBAR).png(out / "226.png")
    skin_strip(SKIN_TOOLBOX).png(out / "227.png")
    cursors = out.parent / "cursor"
    cursors.mkdir(parents=True, exist_ok=True)
    for number, text in SKIN_CURSORS.items():
        cursor_png(cursors / ("%d.png" % number), text)
        (cursors / ("%d.txt" % number)).write_text("1 1\n")


if __name__ == "__main__":
    main()
