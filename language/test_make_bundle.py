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


def build(files, listed=None):
    folder = tempfile.mkdtemp()
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return run_builder(folder, sorted(listed if listed is not None else files))


def run_builder(folder, listed):
    output = os.path.join(tempfile.mkdtemp(), "out.dll")
    run = subprocess.run([sys.executable, make_bundle, "--name", "Test", "--source", folder,
                          "--output", output] + listed, capture_output=True, text=True)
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

# The English library holds a text for every string id the program names.
named = set(int(n) for n in re.findall(r"constexpr unsigned kStr\w+ = (\d+);", open(ids_header).read()))
with zipfile.ZipFile(english) as bundle:
    table = {}
    for line in bundle.read("strings.txt").decode("utf-8").splitlines():
        key, _, text = line.partition("\t")
        table[int(key)] = text
missing = sorted(i for i in named if not table.get(i, "").strip())
check(len(named) > 50, "the id header must name the program's strings")
check(not missing, "English.dll lacks texts for: %s" % missing)
check(table.get(62775) == "Brimvale", "the title must be Brimvale")

for failure in failures:
    print("FAIL: " + failure)
sys.exit(1 if failures else 0)
