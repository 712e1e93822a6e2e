#!/usr/bin/env python3
"""Draws the English library's built-in GIF pictures (gif/<id>.gif) and cursors
(cursor/<id>.png with the hotspot in cursor/<id>.txt) with ImageMagick.

The outputs are committed; run this only to change a picture: python3 draw_pictures.py
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
GIF = os.path.join(HERE, "English", "gif")
CURSOR = os.path.join(HERE, "English", "cursor")

FACE, SHADOW, DARK, LIGHT = "#C0C0C0", "#808080", "#000000", "#FFFFFF"


def convert(*args):
    subprocess.run(["convert", *args], check=True)


def gif(ident, size, draw, background=FACE, transparent=None):
    args = ["+antialias", "-size", size, "xc:" + background]
    for d in draw:
        args += d
    if transparent:
        args += ["-transparent", transparent]
    convert(*args, os.path.join(GIF, "%d.gif" % ident))


def raised(w, h):
    """A raised 3-D button face of w x h."""
    return [["-fill", "none", "-stroke", LIGHT, "-draw", "line 0,0 %d,0" % (w - 2), "-draw", "line 0,0 0,%d" % (h - 2)],
            ["-stroke", DARK, "-draw", "line 0,%d %d,%d" % (h - 1, w - 1, h - 1), "-draw", "line %d,0 %d,%d" % (w - 1, w - 1, h - 1)],
            ["-stroke", SHADOW, "-draw", "line 1,%d %d,%d" % (h - 2, w - 2, h - 2), "-draw", "line %d,1 %d,%d" % (w - 2, w - 2, h - 2)]]


def arrow_button(ident, points):
    gif(ident, "16x16", raised(16, 16) + [["-stroke", "none", "-fill", DARK, "-draw", "polygon " + points]])


def main():
    os.makedirs(GIF, exist_ok=True)
    os.makedirs(CURSOR, exist_ok=True)
    # Combobox drop-down button and the editor's "..." button.
    arrow_button(154, "4,6 11,6 7,10")
    gif(156, "16x16", raised(16, 16) + [["-stroke", "none", "-fill", DARK,
                                         "-draw", "rectangle 3,10 4,11", "-draw", "rectangle 7,10 8,11",
                                         "-draw", "rectangle 11,10 12,11"]])
    # Scroll-bar arrows: up, left, right, down.
    arrow_button(284, "7,5 11,9 3,9")
    arrow_button(285, "5,7 9,3 9,11")
    arrow_button(286, "10,7 6,3 6,11")
    arrow_button(287, "3,6 11,6 7,10")
    # Default-path mark of a path row, normal and selected: a flag.
    for ident, back in ((193, "#FFFFFF"), (289, "#000080")):
        gif(ident, "16x16", [["-stroke", DARK, "-draw", "line 4,2 4,14"],
                             ["-stroke", "none", "-fill", "#E00000", "-draw", "polygon 5,2 13,5 5,8"]],
            background=back)
    # Slide-show row mark, normal and selected: a film frame.
    for ident, back in ((391, "#FFFFFF"), (392, "#000080")):
        gif(ident, "16x16", [["-fill", "#404040", "-stroke", "none", "-draw", "rectangle 2,3 13,12"],
                             ["-fill", "#FFFFFF", "-draw", "rectangle 4,5 11,10"],
                             ["-fill", "#4060C0", "-draw", "polygon 6,6 10,8 6,10"]],
            background=back)
    # Placeholder thumbnail: sky, hills and a sun.
    gif(241, "80x60", [["-fill", "#2E6EB0", "-stroke", "none", "-draw", "polygon 0,45 20,30 40,42 60,25 79,40 79,59 0,59"],
                       ["-fill", "#FFD040", "-draw", "circle 62,12 62,18"],
                       ["-fill", "none", "-stroke", SHADOW, "-draw", "rectangle 0,0 79,59"]],
        background="#B8D8F0")
    # Close button of the pop-up window.
    gif(330, "16x14", raised(16, 14) + [["-stroke", DARK, "-strokewidth", "2", "-draw", "line 4,3 11,10", "-draw", "line 11,3 4,10"]])
    # Waiting image of the loading screen: an hourglass.
    gif(336, "32x32", [["-fill", "#E8D8A0", "-stroke", DARK, "-draw", "polygon 8,3 24,3 17,16 24,29 8,29 15,16"],
                       ["-stroke", DARK, "-strokewidth", "2", "-draw", "line 6,2 26,2", "-draw", "line 6,30 26,30"]],
        background="#FFFFFF", transparent="#FFFFFF")
    # Progress animation: nine frames of a turning wheel of dots, the bright dot moving on.
    import math
    for frame, ident in enumerate((354, 347, 348, 349, 350, 351, 352, 353, 346)):
        draw = []
        for dot in range(9):
            angle = 2 * math.pi * dot / 9 - math.pi / 2
            x, y = 16 + 11 * math.cos(angle), 16 + 11 * math.sin(angle)
            colour = "#1050D0" if dot == frame else "#B0B8C8"
            draw.append(["-stroke", "none", "-fill", colour, "-draw", "circle %.1f,%.1f %.1f,%.1f" % (x, y, x + 2.5, y)])
        gif(ident, "32x32", draw, background="#FFFFFF")
    # Compass: a rose with a red north needle on a transparent ground.
    gif(385, "64x64", [["-fill", "#F0F0F0", "-stroke", "#404040", "-draw", "circle 32,32 32,3"],
                       ["-fill", "#E02020", "-stroke", "none", "-draw", "polygon 32,6 37,32 27,32"],
                       ["-fill", "#303030", "-draw", "polygon 32,58 37,32 27,32"],
                       ["-fill", "#808080", "-draw", "polygon 6,32 32,27 32,37", "-draw", "polygon 58,32 32,27 32,37"]],
        background="#FF00FF", transparent="#FF00FF")

    cursors = {
        276: ("move", (15, 15)), 277: ("nesw", (15, 15)), 278: ("we", (15, 15)), 279: ("ns", (15, 15)),
        280: ("nwse", (15, 15)), 357: ("arrow", (1, 1)), 257: ("tool_sound", (1, 1)), 261: ("tool_image", (1, 1)),
        272: ("tool_url", (1, 1)), 274: ("tool_tour", (1, 1)), 387: ("tool_compass", (1, 1)),
    }
    arrow = "polygon 1,1 1,20 6,15 10,23 13,22 9,14 16,14"
    shapes = {
        "move": ["polygon 15,1 20,7 17,7 17,13 23,13 23,10 29,15 23,20 23,17 17,17 17,23 20,23 15,29 10,23 13,23 13,17 7,17 7,20 1,15 7,10 7,13 13,13 13,7 10,7"],
        "we": ["polygon 1,15 8,8 8,12 22,12 22,8 29,15 22,22 22,18 8,18 8,22"],
        "ns": ["polygon 15,1 22,8 18,8 18,22 22,22 15,29 8,22 12,22 12,8 8,8"],
        "nwse": ["polygon 4,4 14,4 11,7 23,19 26,16 26,26 16,26 19,23 7,11 4,14"],
        "nesw": ["polygon 26,4 26,14 23,11 11,23 14,26 4,26 4,16 7,19 19,7 16,4"],
        "arrow": [arrow],
    }
    badges = {
        "tool_sound": ["polygon 18,22 21,22 25,18 25,30 21,26 18,26"],
        "tool_image": ["rectangle 17,19 30,29"],
        "tool_url": ["circle 24,24 24,18"],
        "tool_tour": ["polygon 18,30 24,18 30,30"],
        "tool_compass": ["polygon 24,17 27,24 24,31 21,24"],
    }
    for ident, (kind, (hx, hy)) in cursors.items():
        draw = ["-size", "32x32", "xc:none", "-fill", "white", "-stroke", "black", "-strokewidth", "1"]
        for shape in shapes.get(kind, [arrow]):
            draw += ["-draw", shape]
        for badge in badges.get(kind, []):
            draw += ["-fill", "#FFE060", "-draw", badge]
        convert(*draw, "-define", "png:exclude-chunks=date,time", os.path.join(CURSOR, "%d.png" % ident))
        with open(os.path.join(CURSOR, "%d.txt" % ident), "w") as f:
            f.write("%d %d\n" % (hx, hy))


if __name__ == "__main__":
    main()
