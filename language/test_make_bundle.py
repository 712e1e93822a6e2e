#!/usr/bin/env python3
"""Checks of the bundle builder and of the English sources, run by ctest.

usage: test_make_bundle.py MAKE_BUNDLE ENGLISH_DLL RESOURCE_IDS_HEADER
"""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

make_bundle, english, ids_header = sys.argv[1:4]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def build(files, listed=None, registry=None):
    folder = tempfile.mkdtemp()
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    extra = []
    if registry is not None:
        header = os.path.join(tempfile.mkdtemp(), "Ids.h")
        with open(header, "w", encoding="utf-8") as f:
            f.write(registry)
        extra = ["--ids", header]
    return run_builder(folder, sorted(listed if listed is not None else files), extra)


def run_builder(folder, listed, extra=()):
    output = os.path.join(tempfile.mkdtemp(), "out.dll")
    run = subprocess.run([sys.executable, make_bundle, "--name", "Test", "--source", folder,
                          "--output", output] + list(extra) + listed, capture_output=True,
                         text=True)
    return run, output


run, _ = build({"strings/a.txt": "1\tone\n", "strings/b.txt": "# x\n1\tagain\n"})
check(run.returncode == 1 and "string 1 is already defined at strings/a.txt:1" in run.stderr,
      "an id defined in two files must fail the build: " + run.stderr)
run, _ = build({"strings/a.txt": "1\tone\n2\ttwo\n2\tthree\n"})
check(run.returncode == 1, "an id defined twice in one file must fail the build")
run, _ = build({"strings/a.txt": "x1\tone\n"})
check(run.returncode == 1, "a malformed string line must fail the build")
run, _ = build({"strings/a.txt": "1\tone\n", "xrc/5.xrc": "<resource>"})
check(run.returncode == 1 and "xrc/5.xrc" in run.stderr, "a broken XRC must fail the build")
run, _ = build({"strings/a.txt": "1\tone\n", "gif/2.gif": "x"}, listed=["strings/a.txt"])
check(run.returncode == 1 and "gif/2.gif" in run.stderr, "an unlisted file must fail the build")

good = {"strings/a.txt": "7\tA\\tB\\\\n\n", "bin/XML/388": "<r/>"}
run, output = build(good)
check(run.returncode == 0, "a good source must build: " + run.stderr)
if run.returncode == 0:
    with zipfile.ZipFile(output) as bundle:
        check(bundle.namelist() == ["bin/XML/388", "manifest.txt", "strings.txt"],
              "entries must be sorted: %s" % bundle.namelist())
        check(bundle.read("strings.txt") == b"7\tA\\tB\\\\n\n", "escapes must survive")
        check(all(i.date_time == (1980, 1, 1, 0, 0, 0) for i in bundle.infolist()),
              "timestamps must be fixed")
    again, second = build(good)
    check(open(output, "rb").read() == open(second, "rb").read(), "the same sources must give the same bytes")

# The id registry check: a bundle that lacks a resource the registry names fails to build and
# the message names the id. One small bundle holds one resource of every kind; each case spoils
# one line of a registry that matches it.
REGISTRY_BUNDLE = {
    "strings/a.txt": "7\tSeven\n",
    "xrc/30.xrc": '<resource><object class="wxPanel" name="30">'
                  '<object class="wxPanel" name="3001"/></object></resource>',
    "xrc/31.xrc": '<resource><object class="wxDialog" name="31"/></resource>',
    "bitmap/40.bmp": "BM",
    "bitmap/SORTU.png": "png",
    "icon/41.png": "png",
    "gif/42.gif": "GIF89a",
    "cursor/43.png": "png",
    "bin/XML/44": "<r/>",
}
REGISTRY = """#pragma once
namespace res {
// The panel and its placeholder.
constexpr unsigned kPanelTemplate = 30;
constexpr int kPanelPlaceholder = 3001;  // a control of the panel
constexpr unsigned kBoxTemplate = 31;
constexpr unsigned kLogoBitmap = 40;
constexpr const char* kSortUpBitmap = "SORTU";
constexpr unsigned kAppIcon = 41;
constexpr unsigned kArrowGif = 42;
constexpr unsigned kHandCursor = 43;
constexpr unsigned kDocumentXml = 44;
constexpr const char* kDocumentXmlType = "XML";
constexpr unsigned kStrSeven = 7;
constexpr unsigned kStrSevenAgain = kStrSeven;
}  // namespace res
"""
REGISTRY_CASES = [
    # name, (line to replace, replacement) or None, what stderr must name (None: it builds)
    ("complete", None, None),
    ("missing_string", ("kStrSeven = 7;", "kStrSeven = 8;"),
     "string 8 (kStrSeven), string 8 (kStrSevenAgain)"),
    ("missing_template_and_its_control", ("kPanelTemplate = 30;", "kPanelTemplate = 32;"),
     "template 32 (kPanelTemplate), control 3001 of template 32 (kPanelPlaceholder)"),
    ("control_missing_from_its_template", ("= 3001;", "= 3002;"),
     "control 3002 of template 30 (kPanelPlaceholder)"),
    ("control_looked_up_in_the_template_above_it",
     ("constexpr int kPanelPlaceholder = 3001;  // a control of the panel\n"
      "constexpr unsigned kBoxTemplate = 31;",
      "constexpr unsigned kBoxTemplate = 31;\nconstexpr int kPanelPlaceholder = 3001;"),
     "control 3001 of template 31 (kPanelPlaceholder)"),
    ("missing_bitmap", ("= 40;", "= 45;"), "bitmap 45 (kLogoBitmap)"),
    ("missing_named_bitmap", ('"SORTU";', '"SORTD";'), "bitmap SORTD (kSortUpBitmap)"),
    ("missing_icon", ("= 41;", "= 45;"), "icon 45 (kAppIcon)"),
    ("missing_gif", ("= 42;", "= 45;"), "gif 45 (kArrowGif)"),
    ("missing_cursor", ("= 43;", "= 45;"), "cursor 45 (kHandCursor)"),
    ("missing_xml", ("= 44;", "= 45;"), "xml 45 (kDocumentXml)"),
    ("name_of_no_kind", ("kAppIcon = 41;", "kAppPicture = 41;"), "kAppPicture tells no kind"),
    ("control_before_any_template",
     ("// The panel and its placeholder.", "constexpr int kEarly = 1;"),
     "control kEarly follows no template"),
    ("entry_over_two_lines", ("kStrSeven = 7;", "kStrSeven =\n    7;"), "on one line"),
    ("alias_of_nothing", ("= kStrSeven;", "= kStrEight;"), "kStrEight is not declared above"),
]
for name, change, expected in REGISTRY_CASES:
    registry = REGISTRY
    if change:
        check(change[0] in registry, "%s: the fixture registry lacks %r" % (name, change[0]))
        registry = registry.replace(change[0], change[1])
    run, output = build(REGISTRY_BUNDLE, registry=registry)
    if expected is None:
        check(run.returncode == 0, "%s: the bundle must build: %s" % (name, run.stderr))
        continue
    check(run.returncode == 1 and expected in run.stderr,
          "%s: the build must fail naming %r: %s" % (name, expected, run.stderr.strip()))
    check(not os.path.exists(output), "%s: a failed check must write no bundle" % name)

# The English library holds a text for every string id the program names.
named = set(int(n) for n in re.findall(r"constexpr unsigned kStr\w+ = (\d+);", open(ids_header).read()))
with zipfile.ZipFile(english) as bundle:
    table = {}
    for line in bundle.read("strings.txt").decode("utf-8").splitlines():
        key, _, text = line.partition("\t")
        table[int(key)] = text
# Help on the Web's address is present and empty: the command stays greyed until there is a site.
may_be_empty = {63915}
missing = sorted(i for i in named if not table.get(i, "").strip() and not (i in may_be_empty and i in table))
check(len(named) > 50, "the id header must name the program's strings")
check(not missing, "English.dll lacks texts for: %s" % missing)
check(table.get(62775) == "Brimvale", "the title must be Brimvale")

for failure in failures:
    print("FAIL: " + failure)
sys.exit(1 if failures else 0)
