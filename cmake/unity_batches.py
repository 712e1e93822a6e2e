#!/usr/bin/env python3
"""Groups each library's or test program's files into unity batches whose file-local names never
meet.

Usage: unity_batches.py ROOT SIZE REQUEST
REQUEST holds one target a line: its name, then its files relative to ROOT, separated by commas.
Prints one batch a line: its target's name, then its files, separated by commas; a target's
batches follow one another in the order of the request.

Files of one batch share a translation unit, so what each declares at file level (in an
anonymous namespace or outside any function and class: functions, variables, types, aliases,
using-declarations) must not be declared by another file of the batch, a macro must not name
any word of another, and a using-directive reaches every file after it. The sources are laid
out by clang-format, so a declaration at file level starts in the first column. The reading is
deliberately wide: a name it takes for a declaration only costs a batch more.
"""
import re
import sys

KEYWORDS = {
    "namespace", "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_SUITE", "TYPED_TEST_P",
    "INSTANTIATE_TEST_SUITE_P", "INSTANTIATE_TYPED_TEST_SUITE_P", "REGISTER_TYPED_TEST_SUITE_P",
    "TYPED_TEST_SUITE_P", "GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST", "template", "extern",
    "if", "for", "while", "return", "operator", "main", "MATCHER", "MATCHER_P", "MATCHER_P2",
    "ACTION", "ACTION_P",
}
WORD = re.compile(r"[A-Za-z_][A-Za-z_0-9]*")


def strip(text):
    """The text without comments, string and character literals."""
    text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r'R"([^(]*)\(.*?\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"'(\\.|[^'\\\n])*'", "''", text)


def read(path):
    text = strip(open(path, encoding="utf-8", errors="replace").read())
    # A name and what declares it: the same using-declaration twice is allowed.
    names, macros, directives = {}, set(), set()

    def declare(name, what=None):
        names.setdefault(name, set()).add(what)

    for line in text.splitlines():
        if not line or line[0] in " \t}":
            continue
        m = re.match(r"#\s*define\s+([A-Za-z_]\w*)", line)
        if m:
            macros.add(m.group(1))
            continue
        if line.startswith("#"):
            continue
        m = re.match(r"using\s+namespace\s+([\w:]+)", line)
        if m:
            directives.add(m.group(1))
            continue
        m = re.match(r"using\s+([\w:]+)\s*;", line)
        if m:
            # Named through an alias or in full, the same entity ends alike.
            parts = m.group(1).lstrip(":").split("::")
            declare(parts[-1], "::".join(parts[-2:]))
            continue
        m = re.match(r"using\s+(\w+)\s*=", line)
        if m:
            declare(m.group(1))
            continue
        m = re.match(r"(?:enum\s+(?:class\s+|struct\s+)?|struct\s+|class\s+|union\s+)(\w+)", line)
        if m:
            declare(m.group(1))
            continue
        first = WORD.match(line)
        if first and first.group(0) in KEYWORDS:
            continue
        # A function or variable: the (possibly qualified) name before its parameters,
        # initialiser or end.
        m = re.search(r"([\w:~]+)\s*(?:\(|=|\{|;|\[)", line)
        if m and m.group(1) not in KEYWORDS:
            declare(m.group(1))
    words = set(WORD.findall(text))
    return names, macros, directives, words


def clash(a, b):
    for name in a[0].keys() & b[0].keys():
        both = a[0][name] | b[0][name]
        if None in both or len(both) > 1:
            return True
    # A using-directive brings in names no file here lists: the other file's must not be words
    # of the file with the directive.
    if a[2] and a[3] & b[0].keys() or b[2] and b[3] & a[0].keys():
        return True
    return bool(a[1] & b[3] or b[1] & a[3])


def batches_of(root, size, files):
    info = {f: read(f"{root}/{f}") for f in files}
    batches = []
    # A using-directive at file level reaches the files after it, so the files with one come
    # after all others, and a batch takes only files with the same directives.
    for f in sorted(files, key=lambda f: bool(info[f][2])):
        for batch in batches:
            if len(batch) >= size:
                continue
            if info[f][2] and any(info[g][2] and info[g][2] != info[f][2] for g in batch):
                continue
            if any(clash(info[f], info[g]) for g in batch):
                continue
            batch.append(f)
            break
        else:
            batches.append([f])
    return batches


def main():
    root, size, request = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(request, encoding="utf-8") as lines:
        for line in lines:
            target, *files = line.strip().split(",")
            for batch in batches_of(root, size, files):
                print(",".join([target, *batch]))


main()
