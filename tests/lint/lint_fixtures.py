#!/usr/bin/env python3
"""The lint's C++ checks against its fixtures (tests/fixtures/lint/): scripts/lint over the faulty
folder fails each check where a fixture breaks its rule, naming the fixture's file and line and
nothing else, and passes the clean folder.

    lint_fixtures.py <source root>
"""
import os
import re
import subprocess
import sys

# (check, file, line): where each faulty fixture breaks the check's rule.
FAULTS = [
    ("format", "Misformatted.cpp", 6),
    ("headers", "NoStringInclude.h", 5),
    ("headers", "InlineOverDeclared.h", 8),
    # The second include of the unguarded header defines the struct again.
    ("headers", "Unguarded.h", 3),
    # A source that compiled only after its unity batch's neighbours.
    ("sources", "NeedsNeighbour.cpp", 5),
    # One fixture a rule of the layers check: a layer reaching up, a wx header in a folder free
    # of the toolkit, the application object in publish/ and in editor/, and the pages' rule
    # both ways (a page including another page, what the pages stand on including a page).
    ("layers", "core/Reaches.h", 3),
    ("layers", "model/Colour.h", 5),
    ("layers", "publish/Progress.h", 6),
    ("layers", "editor/framework/Status.h", 6),
    ("layers", "editor/pages/skin/SkinTools.h", 4),
    ("layers", "editor/common/Registry.h", 3),
]
CHECKS = ["format", "layers", "headers", "sources"]
VERDICT = re.compile(r"^\[(OK|FAIL)\] (.+)$")
# A fault as the compiler and clang-format (file:line:column: error:) or the layers check
# (file:line: ) name it; the compiler's notes name other places.
PLACE = re.compile(r"^([\w./-]+\.(?:h|cpp)):(\d+):(?:\d+: (?:fatal )?error:| )")


def lint(top, folder):
    done = subprocess.run([os.path.join(top, "scripts", "lint"), folder], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
    sections = {}
    current = None
    for line in done.stdout.split("\n"):
        verdict = VERDICT.match(line)
        if verdict:
            current = verdict.group(2)
            sections[current] = (verdict.group(1), [])
        elif current is not None:
            sections[current][1].append(line)
    return done.returncode, done.stdout, sections


def main():
    top = os.path.abspath(sys.argv[1])
    fixtures = os.path.join(top, "tests", "fixtures", "lint")
    problems = []

    status, output, sections = lint(top, os.path.join(fixtures, "faulty"))
    if status != 1:
        problems.append(f"the faulty fixtures: exit status {status}, not 1")
    for check in CHECKS:
        expected = {(name, line) for kind, name, line in FAULTS if kind == check}
        verdict, lines = sections.get(check, (None, []))
        wanted = "FAIL" if expected else "OK"
        if verdict != wanted:
            problems.append(f"the faulty fixtures: {check} gave {verdict}, not {wanted}")
        named = {(m.group(1), int(m.group(2))) for m in map(PLACE.match, lines) if m}
        for name, line in sorted(expected - named):
            problems.append(f"the faulty fixtures: {check} does not name {name}:{line}")
        # Only the fixtures that break this check's rule, at their line.
        for name, line in sorted(named - expected):
            problems.append(
                f"the faulty fixtures: {check} names {name}:{line}, which keeps its rule")

    clean_status, clean_output, clean_sections = lint(top, os.path.join(fixtures, "clean"))
    if clean_status != 0:
        problems.append(f"the clean fixtures: exit status {clean_status}, not 0")
    for check in CHECKS:
        if clean_sections.get(check, (None,))[0] != "OK":
            problems.append(f"the clean fixtures: {check} did not pass")

    if problems:
        print("\n".join(problems))
        print("--- scripts/lint over faulty/:\n" + output)
        print("--- scripts/lint over clean/:\n" + clean_output)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
