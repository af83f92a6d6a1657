#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the version resource and the application manifest back out of a
Windows program and checks them, as Explorer's Properties and Windows'
loader would find them.

usage: resources.py PROGRAM VERSION HOLDER COPYRIGHT DESCRIPTION

VERSION, HOLDER, COPYRIGHT and DESCRIPTION are what the build gave the
program to say: its version, the holders of its copyright (the company), the
copyright line and the description, in Brazilian Portuguese.

Exit status: 0 passed, 1 failed, 2 the call is wrong.
"""

import struct
import sys
import xml.etree.ElementTree as ET

PORTUGUESE_BRAZIL = 0x0416
UNICODE = 1200
RT_VERSION = 16
RT_MANIFEST = 24

FIXED_STRINGS = {
    "InternalName": "subset",
    "OriginalFilename": "subset.exe",
    "ProductName": "subset",
}
# Windows 7, 8, 8.1, and 10 and 11.
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}


class Failure(Exception):
    pass


def resources(image):
    """Each resource of the PE image: {(type, name, language): bytes}."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        raise Failure("not a PE image")
    sections, optional_size = struct.unpack_from("<2xH12xH", image, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    rva = struct.unpack_from("<I", image, directories + 2 * 8)[0]
    table = optional + optional_size

    def offset(address):
        for k in range(sections):
            size, start, _, raw = struct.unpack_from(
                "<4I", image, table + 40 * k + 8)
            if start <= address < start + size:
                return address - start + raw
        raise Failure(f"address {address:#x} in no section")

    base = offset(rva)
    found = {}

    def walk(directory, path):
        named, numbered = struct.unpack_from("<12xHH", image, directory)
        for k in range(named + numbered):
            ident, target = struct.unpack_from(
                "<II", image, directory + 16 + 8 * k)
            if target & 0x80000000:
                walk(base + (target & 0x7FFFFFFF), path + [ident])
            else:
                data, size = struct.unpack_from("<II", image, base + target)
                start = offset(data)
                found[tuple(path + [ident])] = image[start:start + size]

    walk(base, [])
    return found


def version_strings(block):
    """The StringFileInfo of a VS_VERSIONINFO: {table key: {name: value}},
    and its Translation pairs."""
    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        end = block.index(b"\0\0", at + 6)
        while (end - at - 6) % 2:
            end = block.index(b"\0\0", end + 1)
        key = block[at + 6:end].decode("utf-16-le")
        value = (end + 2 + 3) & ~3
        size = value_length * (2 if kind == 1 else 1)
        children = (value + size + 3) & ~3
        return key, block[value:value + size], kind, at + length, children

    tables, translations = {}, []

    def children(start, stop):
        at = start
        while at < stop:
            entry = node(at)
            yield entry
            at = (entry[3] + 3) & ~3

    _, _, _, stop, first = node(0)
    for child, _, _, child_stop, child_first in children(first, stop):
        for grandchild, value, kind, end, inner in children(child_first,
                                                            child_stop):
            if child == "StringFileInfo":
                tables[grandchild] = {
                    name: text.decode("utf-16-le").rstrip("\0")
                    for name, text, _, _, _ in children(inner, end)}
            elif child == "VarFileInfo" and grandchild == "Translation":
                translations += [struct.unpack_from("<HH", value, k)
                                 for k in range(0, len(value), 4)]
    return tables, translations


def check(path, version, holder, copyright, description):
    with open(path, "rb") as f:
        found = resources(f.read())
    problems = []
    for (kind, name, language), _ in sorted(found.items()):
        if language != PORTUGUESE_BRAZIL:
            problems.append(f"resource {kind}/{name} in language "
                            f"{language:#06x}")
    versions = [data for (kind, _, _), data in found.items()
                if kind == RT_VERSION]
    manifests = [data for (kind, name, _), data in found.items()
                 if kind == RT_MANIFEST and name == 1]
    if len(versions) != 1 or len(manifests) != 1:
        raise Failure(f"{len(versions)} version resources and "
                      f"{len(manifests)} manifests")

    tables, translations = version_strings(versions[0])
    key = f"{PORTUGUESE_BRAZIL:04X}{UNICODE:04X}"
    strings = tables.get(key)
    if strings is None or list(tables) != [key]:
        raise Failure(f"string tables {list(tables)}, expected {[key]}")
    expected = dict(FIXED_STRINGS, FileVersion=version,
                    ProductVersion=version, CompanyName=holder,
                    LegalCopyright=copyright, FileDescription=description)
    for name, value in expected.items():
        if strings.get(name) != value:
            problems.append(f"{name} {strings.get(name)!r}, "
                            f"expected {value!r}")
    if translations != [(PORTUGUESE_BRAZIL, UNICODE)]:
        problems.append(f"translations {translations}")

    manifest = ET.fromstring(manifests[0])
    levels = [e.get("level") for e in manifest.iter()
              if e.tag.endswith("}requestedExecutionLevel")]
    if levels != ["asInvoker"]:
        problems.append(f"execution levels {levels}")
    supported = {e.get("Id") for e in manifest.iter()
                 if e.tag.endswith("}supportedOS")}
    if supported != SUPPORTED_OS:
        problems.append(f"supported systems {sorted(supported)}")
    for name in sorted(strings):
        print(f"{name}: {strings[name]}")
    print(f"manifest: {levels[0] if levels else None}, "
          f"{len(supported)} systems")
    return problems


def main(argv):
    if len(argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        problems = check(*argv[1:])
    except Failure as e:
        problems = [str(e)]
    for problem in problems:
        print(f"resources: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
