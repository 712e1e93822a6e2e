#!/usr/bin/env python3
"""Makes the viewer runtime files of program/resource/ that are no script: the two applet
archives, which every publish checks and the applet page names (a manifest only: browsers run
no applet; bvviewer.js, built from runtime/, plays the tour), and the GIF pictures the
published pages use, drawn here pixel by pixel.

The outputs are committed; run this only to change one: python3 make_runtime.py
"""
import os
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "program", "resource")

MANIFEST = "Manifest-Version: 1.0\r\nCreated-By: Brimvale (stand-in viewer)\r\n\r\n"


def jar(name):
    with zipfile.ZipFile(os.path.join(OUT, name), "w", zipfile.ZIP_DEFLATED) as z:
        info = zipfile.ZipInfo("META-INF/MANIFEST.MF", date_time=(1980, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, MANIFEST)


def lzw_stream(pixels):
    """Codes of 3 bits for a 4-colour picture: a clear code before every two pixels keeps the
    table (and so the code width) from growing, which every decoder accepts."""
    clear, end = 4, 5
    codes = []
    for i in range(0, len(pixels), 2):
        codes.append(clear)
        codes.extend(pixels[i:i + 2])
    codes.append(end)
    out, acc, bits = bytearray(), 0, 0
    for code in codes:
        acc |= code << bits
        bits += 3
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def gif(name, width, height, palette, pixel):
    """palette: four (r, g, b); pixel(x, y) gives an index 0..3."""
    pixels = [pixel(x, y) for y in range(height) for x in range(width)]
    data = lzw_stream(pixels)
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0x81, 0, 0)
    for rgb in palette:
        out += bytes(rgb)
    out += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0)
    out.append(2)
    for i in range(0, len(data), 255):
        block = data[i:i + 255]
        out.append(len(block))
        out += block
    out += b"\x00;"
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(out)


GREY = [(192, 192, 192), (0, 0, 0), (255, 255, 255), (128, 128, 128)]


def close_button(name, face):
    def pixel(x, y):
        if x in (0, 15) or y in (0, 15):
            return 1
        if x == y or x == 15 - y:
            return 1 if 3 <= x <= 12 else face
        return face
    gif(name, 16, 16, GREY, pixel)


# A 5 x 7 pixel face for the help picture's lines: each glyph's rows, "#" a pixel drawn.
FONT = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    ":": ["     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "],
    ",": ["     ", "     ", "     ", "     ", "  #  ", "  #  ", " #   "],
    "-": ["     ", "     ", "     ", "#####", "     ", "     ", "     "],
    " ": ["     "] * 7,
}

# What the visitor does in the viewer, for the showhelp picture of the default help file. It
# fits the applet's default 400 x 300 with room around it, and a viewer of 300 x 200.
HELP_LINES = [
    "HOW TO LOOK AROUND",
    "",
    "DRAG: TURN THE VIEW",
    "WHEEL: ZOOM IN AND OUT",
    "ARROW KEYS: PAN, TILT",
    "BUTTONS: OTHER SCENES,",
    "PATHS, SOUND AND STOP",
    "",
    "CLICK TO CLOSE",
]
HELP_SIZE = (280, 180)
HELP_SCALE = 2  # each font pixel as 2 x 2
HELP_ADVANCE = 5 * HELP_SCALE + 1
HELP_LINE = 9 * HELP_SCALE


def help_pixel():
    """A white card with a black frame inside a grey edge, the lines in black, centred, the
    title underlined in grey."""
    width, height = HELP_SIZE
    top = (height - len(HELP_LINES) * HELP_LINE) // 2
    ink = set()
    for row, line in enumerate(HELP_LINES):
        left = (width - len(line) * HELP_ADVANCE) // 2
        for i, ch in enumerate(line):
            for gy, bits in enumerate(FONT[ch]):
                for gx, bit in enumerate(bits):
                    if bit != "#":
                        continue
                    for dy in range(HELP_SCALE):
                        for dx in range(HELP_SCALE):
                            ink.add((left + i * HELP_ADVANCE + gx * HELP_SCALE + dx,
                                     top + row * HELP_LINE + gy * HELP_SCALE + dy))
    title_rule = top + 8 * HELP_SCALE

    def pixel(x, y):
        if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
            return 3
        if x < 3 or y < 3 or x >= width - 3 or y >= height - 3:
            return 1
        if (x, y) in ink:
            return 1
        if y == title_rule and 40 <= x < width - 40:
            return 3
        return 2
    return pixel


def main():
    jar("bvviewer.jar")
    jar("bvviewerp.jar")
    close_button("close_up.gif", 0)
    close_button("close_ovr.gif", 2)
    close_button("close_dwn.gif", 3)
    gif("waiting.gif", 32, 8, GREY, lambda x, y: 1 if (x // 4) % 2 == 0 and 2 <= y <= 5 else 0)
    gif("navigate_help.gif", *HELP_SIZE, GREY, help_pixel())
    gif("compass.gif", 32, 32, GREY,
        lambda x, y: 1 if (x - 16) ** 2 + (y - 16) ** 2 in range(196, 256)
        else (3 if x == 16 and y < 16 else 0))


if __name__ == "__main__":
    main()
