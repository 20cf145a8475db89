#!/usr/bin/python3
"""Checks that the game's code depends only downward, layer by layer.

Reads every #include "..." of the sources under a source root (src/ by
default) and fails, naming file:line and both layers, for an include that
reaches a layer above the including file's own, and for an include or a
source file in a folder that no layer claims.

    tools/checklayers.py [SOURCE_ROOT]

Exit status: 0 when every include runs downward or stays level, 1 when any
does not, 2 when the source root is missing or a table below names a layer
that LAYERS does not have.

Include paths are written from the source root ("core/gamecore.h"); an
include of a file beside the includer ("messages.h") stays in its layer.

Keeping the table up to date:
- a new folder under src/ gets a line in FOLDER_LAYERS, with the layer its
  code belongs to;
- a file that lives in the folder of another layer gets a line in
  FILE_LAYERS; once it has moved to its layer's folder, delete its line
  (FILE_LAYERS is meant to end up empty).
"""

import os
import re
import sys

# The layers from the ground up: each may include only its own and those
# below it.
LAYERS = ["platform", "battlefield", "world", "the game object", "menus", "program modes"]

# Which layer each folder under the source root belongs to. The world's
# folders (entities, weapons, players) may include each other.
FOLDER_LAYERS = {
    "platform": "platform",
    "battlefield": "battlefield",
    "entities": "world",
    "weapons": "world",
    "players": "world",
    "core": "the game object",
    "menus": "menus",
    "modes": "program modes",
}

# Files that sit in the folder of another layer until they move; they count
# as their own layer both when they include and when they are included.
# Delete each line once its file has moved. Every file is in its layer's
# folder today.
FILE_LAYERS = {}

SCRIPT_NAME = "tools/checklayers.py"
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def top_folder(path):
    """The folder under the source root a file is in ("" at the root)."""
    return path.split("/", 1)[0] if "/" in path else ""


def layer_of(path):
    """The layer of a file named from the source root, or None when no
    layer claims its folder."""
    if path in FILE_LAYERS:
        return FILE_LAYERS[path]
    return FOLDER_LAYERS.get(top_folder(path))


def folder_name(path):
    return top_folder(path) or "(the source root)"


def describe(layer):
    return "%s (layer %d)" % (layer, LAYERS.index(layer) + 1)


def included_path(root, includer, written):
    """The included file as named from the source root: beside the includer
    when such a file is there (the compiler looks there first), otherwise
    from the source root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(includer), written))
    if os.path.isfile(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    if "/" not in written:
        # A file not found by a bare name is still meant to be one beside.
        return beside.replace(os.sep, "/")
    return os.path.normpath(written).replace(os.sep, "/")


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                full = os.path.join(folder, name)
                yield os.path.relpath(full, root).replace(os.sep, "/")


def includes_of(root, path):
    """(line number, written include) for every quoted include of a file."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, start=1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def findings_in(root, shown_root):
    findings = []
    for path in source_files(root):
        shown = os.path.join(shown_root, path)
        own = layer_of(path)
        if own is None:
            findings.append("%s: folder %s is in no layer; add it to FOLDER_LAYERS in %s"
                            % (shown, folder_name(path), SCRIPT_NAME))
            continue
        for number, written in includes_of(root, path):
            target = included_path(root, path, written)
            theirs = layer_of(target)
            if theirs is None:
                findings.append('%s:%d: includes "%s" from folder %s, which is in no layer'
                                % (shown, number, written, folder_name(target)))
            elif LAYERS.index(theirs) > LAYERS.index(own):
                findings.append('%s:%d: includes "%s": %s reaches up into %s'
                                % (shown, number, written, describe(own), describe(theirs)))
    return findings


def table_mistakes():
    """Layer names in the tables that LAYERS does not have."""
    mistakes = []
    for table, entries in (("FOLDER_LAYERS", FOLDER_LAYERS), ("FILE_LAYERS", FILE_LAYERS)):
        for name, layer in entries.items():
            if layer not in LAYERS:
                mistakes.append("%s: %s gives %s the layer \"%s\", which LAYERS does not have"
                                % (SCRIPT_NAME, table, name, layer))
    return mistakes


def moved_files(root):
    """Files listed in FILE_LAYERS that are no longer there: their lines can go."""
    return [path for path in FILE_LAYERS if not os.path.isfile(os.path.join(root, path))]


def main(arguments):
    if len(arguments) > 1:
        print("usage: %s [SOURCE_ROOT]" % SCRIPT_NAME, file=sys.stderr)
        return 2
    shown_root = arguments[0] if arguments else "src"
    root = shown_root
    if not arguments:
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(root):
        print("checklayers: no source folder %s" % shown_root, file=sys.stderr)
        return 2
    mistakes = table_mistakes()
    if mistakes:
        print("\n".join(mistakes), file=sys.stderr)
        return 2
    for path in moved_files(root):
        print("checklayers: note: FILE_LAYERS lists %s, which is not in %s"
              " (once it has moved, delete its line)" % (path, shown_root), file=sys.stderr)
    findings = findings_in(root, shown_root)
    for finding in findings:
        print(finding)
    if findings:
        print("checklayers: %d finding(s): the layers are broken" % len(findings), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
