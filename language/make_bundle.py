#!/usr/bin/env python3
"""Builds a language resource bundle (language/<Name>.dll, a ZIP archive) from language/<Name>/.

The bundle holds manifest.txt, the merged string table strings.txt and every other source file
under its own relative path (xrc/, bitmap/, icon/, gif/, cursor/, bin/<TYPE>/). The same sources
always give the same bytes: entries are sorted, timestamps and attributes fixed, deflate level 9.

Fails (exit status 1) when a string id is defined twice or malformed, when an XML source is not
well-formed, or when a file in the source folder is not among the listed inputs (so the build
would not notice it change).

With --ids REGISTRY (resources/ResourceIds.h; the build passes it for English) it also fails,
naming each id, when the bundle lacks a resource the program names there, so a missing resource
stops the build rather than the running program. The registry tells each id's kind by its name
(see the header's own comment); an entry of no known kind, or one this tool cannot read, fails
as well, so no id escapes the check.
"""
import argparse
import os
import re
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

MANIFEST_HEADER = "Brimvale language bundle 1"
FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def fail(message):
    print("make_bundle: " + message, file=sys.stderr)
    sys.exit(1)


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text) and text[i + 1] in "nt\\":
            out.append({"n": "\n", "t": "\t", "\\": "\\"}[text[i + 1]])
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def escape(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def read_strings(path, relative, strings, origin):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f.read().split("\n"), 1):
            line = line.rstrip("\r")
            if not line or line.startswith("#"):
                continue
            key, tab, text = line.partition("\t")
            if not tab or not key.isdigit() or int(key) > 65535:
                fail("%s:%d: expected 'ID<TAB>text'" % (relative, number))
            sid = int(key)
            where = "%s:%d" % (relative, number)
            if sid in strings:
                fail("%s: string %d is already defined at %s" % (where, sid, origin[sid]))
            strings[sid] = unescape(text)
            origin[sid] = where


def check_xml(path, relative):
    try:
        ElementTree.parse(path)
    except ElementTree.ParseError as error:
        fail("%s: not well-formed XML: %s" % (relative, error))


# Kinds of registry entries by name, and where each kind lives in a bundle.
NAME_KINDS = [("Template", "template"), ("Bitmap", "bitmap"), ("Icon", "icon"), ("Gif", "gif"),
              ("Cursor", "cursor"), ("Xml", "xml")]
ENTRY_PLACES = {
    "template": ["xrc/%d.xrc"],
    "bitmap": ["bitmap/%d.png", "bitmap/%d.bmp"],
    "icon": ["icon/%d.png"],
    "gif": ["gif/%d.gif"],
    "cursor": ["cursor/%d.png"],
    "xml": ["bin/XML/%d"],
}
REGISTRY_ENTRY = re.compile(r"constexpr\s+(unsigned|int)\s+(k\w+)\s*=\s*(\d+|k\w+)\s*;$")
TEXT_CONSTANT = re.compile(r"constexpr\s+const\s+char\s*\*")
# A picture the program loads by name: `constexpr const char* kSortUpBitmap = "SORTU";`.
NAMED_ENTRY = re.compile(r'constexpr\s+const\s+char\s*\*\s*(k\w+(?:Bitmap|Gif))\s*=\s*"(\w+)"\s*;$')


def name_kind(name):
    if name.startswith("kStr"):
        return "string"
    for suffix, kind in NAME_KINDS:
        if name.endswith(suffix):
            return kind
    return None


def read_registry(path):
    """The registry's entries as (kind, name, id, template id or None for all but controls)."""
    entries, values, template = [], {}, None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, 1):
        code = line.split("//")[0].strip()
        named = NAMED_ENTRY.match(code)
        if named:
            entries.append((name_kind(named.group(1)), named.group(1), named.group(2), None))
            continue
        if not code.startswith("constexpr") or TEXT_CONSTANT.match(code):
            continue
        where = "%s:%d" % (path, number)
        match = REGISTRY_ENTRY.match(code)
        if not match:
            fail("%s: expected 'constexpr unsigned kName = number;' on one line" % where)
        type_name, name, value = match.groups()
        if not value.isdigit() and value not in values:
            fail("%s: %s is not declared above %s" % (where, value, name))
        values[name] = int(value) if value.isdigit() else values[value]
        if type_name == "int":
            if template is None:
                fail("%s: control %s follows no template" % (where, name))
            entries.append(("control", name, values[name], template))
            continue
        kind = name_kind(name)
        if kind is None:
            fail("%s: the name %s tells no kind of resource (kStr..., ...Template, ...Bitmap, "
                 "...Icon, ...Gif, ...Cursor, ...Xml)" % (where, name))
        entries.append((kind, name, values[name], None))
        if kind == "template":
            template = values[name]
    return entries


def control_ids(xrc):
    try:
        root = ElementTree.fromstring(xrc)
    except ElementTree.ParseError:
        return set()
    return set(e.get("name") for e in root.iter() if e.get("name"))


def missing_resources(entries, strings, files):
    """What the bundle lacks, as "kind id (name)" in registry order."""
    missing = []
    for kind, name, number, template in entries:
        what = "%s %s" % (kind, number)
        if kind == "string":
            present = number in strings
        elif kind == "control":
            xrc = files.get("xrc/%d.xrc" % template)
            present = xrc is not None and str(number) in control_ids(xrc)
            what += " of template %d" % template
        else:
            present = any(place.replace("%d", str(number)) in files for place in ENTRY_PLACES[kind])
        if not present:
            missing.append("%s (%s)" % (what, name))
    return missing


def source_files(folder):
    found = set()
    for root, dirs, names in os.walk(folder):
        dirs[:] = [d for d in dirs if not d.startswith(".") and d != "__pycache__"]
        for name in names:
            if name.startswith("."):
                continue
            found.add(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--name", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--ids", action="append", default=[],
                        help="id registry header whose every id the bundle must hold")
    parser.add_argument("inputs", nargs="*", help="source files relative to --source")
    args = parser.parse_args()

    listed = sorted(set(p.replace(os.sep, "/") for p in args.inputs))
    unlisted = sorted(source_files(args.source) - set(listed))
    if unlisted:
        fail("not listed in language/CMakeLists.txt: " + ", ".join(unlisted))

    strings, origin, entries = {}, {}, {}
    for relative in listed:
        path = os.path.join(args.source, relative)
        if not os.path.isfile(path):
            fail("%s: listed but missing" % relative)
        if relative.startswith("strings/"):
            if not relative.endswith(".txt"):
                fail("%s: string files end in .txt" % relative)
            read_strings(path, relative, strings, origin)
            continue
        if relative.endswith(".xrc") or relative.startswith("bin/XML/"):
            check_xml(path, relative)
        with open(path, "rb") as f:
            entries[relative] = f.read()
    if not strings:
        fail("no strings in %s" % args.source)
    for registry in args.ids:
        missing = missing_resources(read_registry(registry), strings, entries)
        if missing:
            fail("%s lacks what %s names: %s" % (args.name, registry, ", ".join(missing)))

    entries["manifest.txt"] = ("%s\nlanguage: %s\n" % (MANIFEST_HEADER, args.name)).encode("utf-8")
    entries["strings.txt"] = "".join(
        "%d\t%s\n" % (sid, escape(strings[sid])) for sid in sorted(strings)).encode("utf-8")

    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    temporary = args.output + ".part"
    with zipfile.ZipFile(temporary, "w") as bundle:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o644 << 16
            bundle.writestr(info, entries[name], compresslevel=9)
    os.replace(temporary, args.output)


if __name__ == "__main__":
    main()
