#!/usr/bin/env python3
"""Lists literal item indices on the model tables that have item names
(model/TableItems.h, walltype/core/TableItems.h), for a reviewer.

    tools/literal-indices.py [--count] [--by-folder] [path ...]

Each line is "table  file:line  text".  A literal is a whole number written
where the item index of a table goes (NodeInfo[x][y][5], GlobalOpt[16]).
Indices reached through an alias (auto& row = BeamInfo[i]; row[3]) are not
seen.  The file-layout readers and writers keep numbers where the number is
the layout, so they stay in the list.  Not a test: nothing counts this in CI.
"""
import os
import re
import sys

# Table name -> number of the bracket that holds the item index, per
# edition ("kv6" for the main edition's files, "kvw2" for walltype/).
TABLES = {
    "kv6": {
        "NodeInfo": 3, "ColumnInfo": 2, "BeamInfo": 2, "NodeView": 3,
        "FrameData": 3, "GlobalOpt": 1, "MatOpt": 1, "KaiBasic": 1,
        "KaiStory": 2, "DesignOptA": 1, "CalcCond": 1, "SnowOpt": 1,
        "BetaOpt": 1, "WindOpt": 1, "AddCond": 1, "KaiLoad": 2, "KaiKind": 2,
    },
    "kvw2": {
        "NodeInfo": 3, "BeamInfo": 2, "KaiBasic": 1, "GlobalOpt": 1,
        "MatOpt": 1, "SnowOpt": 1, "BetaOpt": 1, "FrameInfo": 1,
        "FrameData": 3, "KaiLoad": 2, "KaiKind": 2,
    },
}
SOURCE_EXT = (".cpp", ".h")
SKIP_DIRS = {"build", ".git", "companions"}


def edition(path):
    p = path.replace(os.sep, "/")
    base = os.path.basename(p)
    if "/walltype" in "/" + p or "KVW2" in base or base.startswith("WallFixture"):
        return "kvw2"
    return "kv6"


def brackets(text, pos):
    """The contents of the bracket groups following pos, in order."""
    groups = []
    n = len(text)
    while True:
        while pos < n and text[pos] in " \t":
            pos += 1
        if pos >= n or text[pos] != "[":
            return groups
        depth, start = 0, pos + 1
        while pos < n:
            c = text[pos]
            if c == "[":
                depth += 1
            elif c == "]":
                depth -= 1
                if depth == 0:
                    break
            elif c == "\n":
                return groups
            pos += 1
        if pos >= n:
            return groups
        groups.append(text[start:pos])
        pos += 1


def scan(path, out):
    tables = TABLES[edition(path)]
    pattern = re.compile(r"(?<![\w.])(?:\w+::)?(" + "|".join(tables) + r")\b")
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().split("\n")
    except OSError:
        return
    for no, line in enumerate(lines, 1):
        code = line.split("//", 1)[0]
        for m in pattern.finditer(code):
            name = m.group(1)
            groups = brackets(code, m.end())
            depth = tables[name]
            if len(groups) >= depth and re.fullmatch(r"\s*\d+\s*", groups[depth - 1]):
                out.append((name, path, no, line.strip()))


def walk(roots):
    for root in roots:
        if os.path.isfile(root):
            yield root
            continue
        for d, dirs, files in os.walk(root):
            dirs[:] = sorted(x for x in dirs if x not in SKIP_DIRS and not x.startswith("build"))
            for f in sorted(files):
                if f.endswith(SOURCE_EXT):
                    yield os.path.join(d, f)


def main(argv):
    count = "--count" in argv
    by_folder = "--by-folder" in argv
    roots = [a for a in argv if not a.startswith("--")] or ["."]
    out = []
    for path in walk(roots):
        scan(os.path.relpath(path), out)
    if by_folder:
        folders = {}
        for name, path, _, _ in out:
            key = (os.path.dirname(path) or ".", name)
            folders[key] = folders.get(key, 0) + 1
        for (folder, name), n in sorted(folders.items()):
            print(f"{n:5d}  {folder}  {name}")
    elif not count:
        for name, path, no, text in out:
            print(f"{name:11s} {path}:{no}  {text}")
    print(f"{len(out)} literal indices", file=sys.stderr if not count else sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1:])
