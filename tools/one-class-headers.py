#!/usr/bin/env python3
"""Files named after what they hold: every header X.h of a folder that
declares one class (or struct) has that class's out-of-line definitions in
X.cpp, or in a file X<Topic>.cpp that continues it (PlanDrawing.h:
PlanDrawing.cpp, PlanDrawingBeams.cpp, ...) and is not itself the source of
another header.  A definition anywhere else (say a member of
TPlanEditing of PlanEditing.h in MainForm.cpp) is reported with its file
and line.

    tools/one-class-headers.py [-v] [folder ...]

The folders default to mainwin and walltype/mainwin.  -v also lists the
headers left out because they declare no class or several.  Exit 0 when
every header holds to the rule, 1 when one does not, 2 on a missing folder.
"""
import os
import re
import sys

# A class or struct defined at namespace level: the project's namespaces do
# not indent, so such a definition starts in the first column.
CLASS_RE = re.compile(r"^(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\b(?:\s+final)?\s*(?::[^;{]*)?\{", re.M)


def classes_of(header_text):
    # Drop comments so that a word in a comment does not count.
    text = re.sub(r"//[^\n]*", "", header_text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return CLASS_RE.findall(text)


def definitions(cpp_text, cls):
    """Lines (1-based) of out-of-line definitions of cls's members, its
    nested classes' members included: a line that starts in the first
    column and names cls:: before a parameter list or a nested class."""
    member = re.compile(r"^(?!\s)(?!//).*?(?<![\w:])" + re.escape(cls) + r"::(?:\w+::)*(?:~?\w+|operator\b[^(]*)\s*\(")
    nested = re.compile(r"^(?:class|struct)\s+" + re.escape(cls) + r"::\w+")
    out = []
    for n, line in enumerate(cpp_text.splitlines(), 1):
        if member.match(line) or nested.match(line):
            out.append(n)
    return out


def check(path, folder, verbose):
    names = sorted(os.listdir(path))
    headers = [f[:-2] for f in names if f.endswith(".h")]
    sources = [f[:-4] for f in names if f.endswith(".cpp")]
    texts = {}
    for s in sources:
        with open(os.path.join(path, s + ".cpp"), encoding="utf-8") as f:
            texts[s] = f.read()
    faults = []
    for h in headers:
        with open(os.path.join(path, h + ".h"), encoding="utf-8") as f:
            found = classes_of(f.read())
        if len(found) != 1:
            if verbose:
                what = "no class" if not found else "%d classes (%s)" % (len(found), ", ".join(found))
                print("%s/%s.h: left out, %s" % (folder, h, what))
            continue
        cls = found[0]
        # X.cpp and the files that continue it (X followed by a capital,
        # unless that file is the source of a header of its own).
        own = {s for s in sources
               if s == h or (s.startswith(h) and s[len(h)].isupper() and s not in headers)}
        placed = False
        for s in sources:
            lines = definitions(texts[s], cls)
            if not lines:
                continue
            placed = True
            if s not in own:
                for n in lines:
                    faults.append("%s/%s.cpp:%d: defines %s of %s/%s.h (belongs in %s*.cpp)" % (folder, s, n, cls, folder, h, h))
        if placed and h not in sources:
            faults.append("%s/%s.h: %s is defined, but there is no %s.cpp" % (folder, h, cls, h))
        if verbose and placed:
            print("%s/%s.h: %s in %s" % (folder, h, cls, ", ".join(sorted(s + ".cpp" for s in own))))
    return faults


def main(argv):
    verbose = "-v" in argv
    folders = [a for a in argv if a != "-v"] or ["mainwin", "walltype/mainwin"]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = []
    for folder in folders:
        path = folder if os.path.isabs(folder) else os.path.join(root, folder)
        if not os.path.isdir(path):
            print("no folder %s" % folder, file=sys.stderr)
            return 2
        faults += check(path, folder, verbose)
    for f in faults:
        print(f)
    if faults:
        print("%d definitions outside the file of their header's name" % len(faults))
        return 1
    print("every one-class header of %s has its definitions in its own file" % ", ".join(folders))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
