#!/usr/bin/env python3
"""Draws the shell's pictures for the English language library: the toolbar strips (normal,
hot, disabled) on a magenta mask, the splash and About picture, the viewer's navigation strip
and the two window icons. Plain Python (zlib only), so the files are reproducible; run it and
commit what it writes:  app/images/make_images.py language/English
"""
import math
import struct
import sys
import zlib
from pathlib import Path

MAGENTA = (255, 0, 255)


class Canvas:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # exclusive right and bottom
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def disc(self, cx, cy, r, c, inner=0.0):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner <= d <= r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c, t=2):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            y = y0 + (y1 - y0) * i / n
            self.rect(int(x - t / 2 + 0.5), int(y - t / 2 + 0.5),
                      int(x - t / 2 + 0.5) + t, int(y - t / 2 + 0.5) + t, c)

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            xs = []
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay <= y + 0.5 < by) or (by <= y + 0.5 < ay):
                    xs.append(ax + (y + 0.5 - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(a + 0.5), int(b + 0.5)):
                    self.put(x, y, c)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.put(ox + x, oy + y, other.px[y][x])

    def png(self, path):
        raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in self.px)
        def chunk(tag, data):
            return (struct.pack(">I", len(data)) + tag + data +
                    struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
        data = (b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
        Path(path).write_bytes(data)


# One 32 x 32 glyph per toolbar button, in toolbar order: skin, scene list, scene settings,
# hotspots, tour path, map, preview, publish. `a` is the main colour, `b` the accent.
def glyph(i, a, b):
    g = Canvas(32, 32, MAGENTA)
    if i == 0:  # skin: a window with a viewer area and buttons
        g.rect(3, 5, 29, 27, (250, 250, 250)); g.frame(3, 5, 29, 27, a, 2)
        g.rect(3, 5, 29, 10, a); g.rect(7, 13, 21, 23, b)
        g.rect(23, 13, 26, 16, a); g.rect(23, 18, 26, 21, a)
    elif i == 1:  # scene list: thumbnails with lines
        for k in range(3):
            y = 5 + k * 8
            g.rect(4, y, 12, y + 6, b); g.frame(4, y, 12, y + 6, a)
            g.rect(15, y + 2, 28, y + 4, a)
    elif i == 2:  # scene settings: three sliders
        for k, pos in enumerate((10, 20, 14)):
            y = 8 + k * 8
            g.rect(4, y, 28, y + 2, a); g.rect(pos - 2, y - 3, pos + 3, y + 5, b)
    elif i == 3:  # hotspots: a target over a picture
        g.rect(3, 6, 29, 26, (200, 225, 250)); g.frame(3, 6, 29, 26, a)
        g.disc(16, 16, 8, b, 5.5); g.disc(16, 16, 2.5, b)
    elif i == 4:  # tour path: keyframes joined by a path
        pts = [(5, 24), (12, 10), (20, 20), (27, 7)]
        for p, q in zip(pts, pts[1:]):
            g.line(p[0], p[1], q[0], q[1], a, 2)
        for p in pts:
            g.disc(p[0], p[1], 3.5, b)
    elif i == 5:  # map: a folded sheet with a marker
        g.poly([(3, 8), (11, 5), (21, 8), (29, 5), (29, 25), (21, 28), (11, 25), (3, 28)],
               (235, 225, 190))
        g.line(11, 5, 11, 25, a, 1); g.line(21, 8, 21, 28, a, 1)
        g.disc(16, 14, 4, b); g.poly([(13, 16), (19, 16), (16, 22)], b)
    elif i == 6:  # preview: a play triangle on a screen
        g.rect(3, 5, 29, 25, a); g.rect(5, 7, 27, 23, (255, 255, 255))
        g.poly([(12, 9), (22, 15), (12, 21)], b); g.rect(12, 26, 20, 28, a)
    elif i == 7:  # publish: a globe with an arrow up
        g.disc(14, 18, 10, (120, 170, 230)); g.disc(14, 18, 10, a, 8.8)
        g.line(4, 18, 24, 18, a, 1); g.line(14, 8, 14, 28, a, 1)
        g.poly([(25, 3), (31, 10), (27, 10), (27, 16), (23, 16), (23, 10), (19, 10)], b)
    return g


def strip(colours):
    s = Canvas(32 * 8, 32, MAGENTA)
    for i in range(8):
        s.paste(glyph(i, *colours), 32 * i, 0)
    return s


def splash(w=560, h=320):
    c = Canvas(w, h, (0, 0, 0))
    for y in range(h):  # evening sky
        t = y / h
        col = (int(45 + 120 * t), int(91 + 80 * t), int(141 + 60 * t))
        c.rect(0, y, w, y + 1, col)
    c.disc(430, 120, 34, (255, 230, 160))
    c.poly([(0, 250), (90, 150), (160, 210), (260, 110), (360, 200), (450, 160), (560, 230),
            (560, 320), (0, 320)], (40, 70, 60))
    c.poly([(0, 290), (120, 230), (240, 270), (380, 220), (560, 280), (560, 320), (0, 320)],
           (25, 45, 40))
    c.rect(0, 0, w, 40, (45, 91, 141))  # banner for the title text at (379, 12)
    c.frame(0, 0, w, h, (255, 255, 255), 2)
    return c


def navigation_strip():
    # The viewer takes a click on the k-th 24 px cell for the k-th action, so the pictures keep
    # its order: pan left, pan right, tilt up, tilt down, stop, reset, zoom in, zoom out.
    c = Canvas(192, 24, (60, 60, 70))
    c.frame(0, 0, 192, 24, (20, 20, 25))
    fg = (230, 230, 235)
    for k in range(8):
        x = k * 24
        c.frame(x + 1, 1, x + 23, 23, (110, 110, 120))
        cx, cy = x + 12, 12
        arrows = {
            0: [(cx + 4, cy - 6), (cx + 4, cy + 6), (cx - 5, cy)],
            1: [(cx - 4, cy - 6), (cx - 4, cy + 6), (cx + 5, cy)],
            2: [(cx - 6, cy + 4), (cx + 6, cy + 4), (cx, cy - 5)],
            3: [(cx - 6, cy - 4), (cx + 6, cy - 4), (cx, cy + 5)],
        }
        if k in arrows:
            c.poly(arrows[k], fg)
        elif k == 4:  # stop: a square
            c.rect(cx - 5, cy - 5, cx + 5, cy + 5, fg)
        elif k == 5:  # reset: a ring that turns back to where it began, its head at the top
            c.disc(cx, cy + 1, 7, fg, 4.5)
            c.rect(cx - 8, cy - 7, cx, cy + 1, (60, 60, 70))
            c.poly([(cx + 1, cy - 9), (cx + 1, cy), (cx - 4, cy - 4.5)], fg)
        else:  # zoom in and out: plus and minus
            c.rect(cx - 6, cy - 1, cx + 7, cy + 2, fg)
            if k == 6:
                c.rect(cx - 1, cy - 6, cx + 2, cy + 7, fg)
    return c


def icon(size):
    c = Canvas(size, size, (45, 91, 141))
    s = size / 32
    c.disc(22 * s, 10 * s, 5 * s, (255, 230, 160))
    c.poly([(0, 26 * s), (9 * s, 13 * s), (16 * s, 21 * s), (24 * s, 12 * s), (size, 24 * s),
            (size, size), (0, size)], (60, 120, 90))
    c.frame(0, 0, size, size, (255, 255, 255), max(1, int(s)))
    return c


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "language/English")
    (out / "bitmap").mkdir(parents=True, exist_ok=True)
    (out / "icon").mkdir(parents=True, exist_ok=True)
    strip(((30, 60, 110), (230, 120, 30))).png(out / "bitmap" / "242.png")   # normal
    strip(((20, 90, 200), (255, 160, 40))).png(out / "bitmap" / "244.png")   # hot
    strip(((150, 150, 150), (190, 190, 190))).png(out / "bitmap" / "243.png")  # disabled
    splash().png(out / "bitmap" / "221.png")
    navigation_strip().png(out / "bitmap" / "331.png")
    icon(16).png(out / "icon" / "224.png")
    icon(32).png(out / "icon" / "225.png")


if __name__ == "__main__":
    main()
