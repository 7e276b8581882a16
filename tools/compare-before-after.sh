#!/usr/bin/env bash
# Before/after comparison of a refactoring: runs the buildings of the
# comparison dump (tests/compare: KV6's two samples and the main window's
# F5 test buildings, KVW2's sample and box building) from F5 in the windows
# of the working tree (after) and of a base commit (before), and compares
# what they leave file by file: the work files, the saved document, the
# text of the whole report (every report item ticked), the run's messages
# and what each start of a section program is handed (its Import values and
# export file, in handoff/).
#
#   tools/compare-before-after.sh [<base-ref>]
#
# The base defaults to the merge-base of main and HEAD.  It is checked out
# (detached) under build/compare/base-src and built there in its own
# build/debug; its output is kept in build/compare/before/<sha>, so a second
# run against the same base only rebuilds and reruns the working tree.  Both
# sides are built alike (the developers' sanitizer Debug build) and run in
# the same fixed folders (build/compare/work/<building>), so paths agree.
# Exit 0 when both sides give the same, 1 when they differ, 2 on a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
CMP=$ROOT/build/compare
BASE_REF=${1:-$(git merge-base main HEAD)}
BASE=$(git rev-parse --verify "$BASE_REF^{commit}") || { echo "unknown base: $BASE_REF" >&2; exit 2; }
# The first commit that holds the dump program.
FIRST_DUMP_COMMIT=$(git log --format=%h --diff-filter=A -1 -- tests/compare/CompareMain.cpp 2>/dev/null || true)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
JOBS=${KV_COMPARE_JOBS:-3}
# The base's checkout sits in another folder: without the folder in the
# compiler cache's key, its build reuses what the working tree's compiled.
export CCACHE_NOHASHDIR=1

# build <source tree>: configures (once) and builds the dump and the
# stand-in programs it starts.
build() {
    local src=$1
    if [ ! -f "$src/build/debug/build.ninja" ]; then
        cmake -S "$src" -B "$src/build/debug" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON \
            -DCMAKE_CXX_FLAGS_DEBUG=-g1 >"$CMP/cmake-$(basename "$src").log" 2>&1 ||
            { echo "configuring $src failed: see $CMP/cmake-$(basename "$src").log" >&2; exit 2; }
    fi
    cmake --build "$src/build/debug" -j"$JOBS" --target kv_compare_dump >"$CMP/build-$(basename "$src").log" 2>&1 ||
        { tail -30 "$CMP/build-$(basename "$src").log" >&2; echo "building $src failed" >&2; exit 2; }
}

# dump <source tree> <output folder>: runs both editions' dumps.
dump() {
    local src=$1 out=$2
    rm -rf "$out.part" && mkdir -p "$out.part"
    for p in kv_compare_dump_kv6 kv_compare_dump_kvw2; do
        KV_COMPARE_WORK=$CMP/work "$src/build/debug/tests/$p" "$out.part" >"$out.part/$p.log" 2>&1 ||
            { grep -E "Failure|FAILED|error" -A3 "$out.part/$p.log" | head -30 >&2
              echo "$p failed in $src (log: $out.part/$p.log)" >&2; exit 2; }
        mv "$out.part/$p.log" "$CMP/$(basename "$out")-$p.log"
    done
    rm -rf "$out" && mv "$out.part" "$out"
}

# What truly varies between two runs of the same tree, and nothing else:
#  1. the run's first message line holds the date and time it started
#     (" [ 2026/12/17 17:29:44 ] に計算を開始しました。"): the stamp becomes
#     "[ DATE TIME ]" in messages.txt;
#  2. the work base name is "KVE" and the seconds since midnight at the
#     window's start: the dump already copies the work files with that
#     prefix as "WORK" (tests/compare/CompareOut.cpp); in the files' text
#     a base name KVE<digits>[-<digits>] becomes "KVE#" (no file of the
#     current buildings holds one; kept for a file that would);
#  3. the saved documents (KV6's .kve, KVW2's .kvw) store when the
#     calculation started and ended, each as a 32-bit date YYYYMMDD followed
#     by a 32-bit time HHMMSS (little-endian): in document.* every such pair
#     becomes eight zero bytes;
#  4. the marker file of the claimed base name (".<base>.claim", the process
#     id) is left out by the dump itself.
# Every other path is the same on both sides: the fixed folders above.
normalise() {
    local dir=$1
    find "$dir" -name messages.txt -print0 | xargs -0 -r sed -i -E \
        's#\[ [0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} \]#[ DATE TIME ]#g'
    find "$dir" -name 'document.*' -print0 | xargs -0 -r perl -0777 -pi -e '
        for (my $i = 0; $i + 8 <= length; ++$i) {
            my ($d, $t) = unpack("V V", substr($_, $i, 8));
            my ($y, $mo, $da) = (int($d / 10000), int($d / 100) % 100, $d % 100);
            my ($h, $mi, $se) = (int($t / 10000), int($t / 100) % 100, $t % 100);
            next unless $y >= 2000 && $y <= 2099 && $mo >= 1 && $mo <= 12 && $da >= 1 && $da <= 31 &&
                        $h <= 23 && $mi <= 59 && $se <= 59;
            substr($_, $i, 8) = "\0" x 8;
            $i += 7;
        }'
    { find "$dir" -type f -print0 | xargs -0 -r grep -laE 'KVE[0-9]+' || true; } | while IFS= read -r f; do
        sed -i -E 's/KVE[0-9]+(-[0-9]+)?/KVE#/g' "$f"
    done
}

# last_bits <a> <b>: true when two binary files of the same length, read as
# little-endian doubles, differ in no value by more than 1e-8 relative
# (plus, for the noise round zero, 1e-14 of the file's largest value, and
# at least 1e-12)
# (and are equal wherever a value is not a finite double).  The ultimate
# stage's step files (*.st1, *.st2) of the same tree differ between two
# runs in the last bits of some doubles (seen on both samples, up to
# 1.4e-10 relative; round zero up to 5e-12 where the file's largest value
# is 8.7e4, i.e. 6e-17 of it; all far below the printed 4 digits).
# The cause is the clock, not threads (the sparse solver already sets its
# dense kernels and OpenMP to one thread itself): the three-dimensional
# plastic engine keeps its factor from step to step and updates it, but
# factorises in full instead when the update would take longer than
# `fullShare` of the last full factorisation by the times measured
# (ultimate/PlasSolver.cpp, UpdateFactor), so a busy machine may take a full
# factorisation where a quiet one updated, and the rounding differs.  The
# plane-frame engine (skyline) is not affected.
# Such a file counts as equal and is named in build/compare/notes.txt.
last_bits() {
    python3 - "$1" "$2" <<'PY'
import math, struct, sys
a = open(sys.argv[1], 'rb').read(); b = open(sys.argv[2], 'rb').read()
if len(a) != len(b) or len(a) % 8: sys.exit(1)
n = len(a) // 8
xs, ys = struct.unpack('<%dd' % n, a), struct.unpack('<%dd' % n, b)
zero = max([1e-12] + [1e-14 * abs(v) for v in xs + ys if math.isfinite(v)])
for x, y, ra, rb in zip(xs, ys, (a[i:i + 8] for i in range(0, len(a), 8)), (b[i:i + 8] for i in range(0, len(b), 8))):
    if ra == rb: continue
    if not (math.isfinite(x) and math.isfinite(y)) or abs(x - y) > 1e-8 * max(abs(x), abs(y)) + zero: sys.exit(1)
PY
}

mkdir -p "$CMP"
start=$(date +%s)

# The base: its own checkout and build, its output cached by commit.
BEFORE=$CMP/before/$BASE
if [ ! -d "$BEFORE" ]; then
    if ! git cat-file -e "$BASE:tests/compare/CompareMain.cpp" 2>/dev/null; then
        echo "base has no kv_compare_dump: pick a base at or after ${FIRST_DUMP_COMMIT:-the commit that adds tests/compare}" >&2
        exit 2
    fi
    SRC=$CMP/base-src
    if [ -d "$SRC" ] && [ "$(git -C "$SRC" rev-parse HEAD 2>/dev/null)" != "$BASE" ]; then
        git -C "$SRC" checkout -q --detach "$BASE"
    elif [ ! -d "$SRC" ]; then
        git worktree prune
        git worktree add -q --detach "$SRC" "$BASE"
    fi
    echo "before: building $(git log --format='%h %s' -1 "$BASE")"
    build "$SRC"
    echo "before: running"
    dump "$SRC" "$BEFORE"
fi

# The working tree.
AFTER=$CMP/after
echo "after: building the working tree"
build "$ROOT"
echo "after: running"
dump "$ROOT" "$AFTER"

# The comparison, on normalised copies (the kept outputs stay as they ran):
# text files with diff, the others with cmp.
rm -rf "$CMP/compared" && mkdir -p "$CMP/compared"
cp -r "$BEFORE" "$CMP/compared/before" && cp -r "$AFTER" "$CMP/compared/after"
BEFORE=$CMP/compared/before AFTER=$CMP/compared/after
normalise "$BEFORE"
normalise "$AFTER"
# A base older than the capture of the section programs' inputs (the
# handoff/ folders) has none: those files are then only counted, not
# compared.
uncaptured=0
if [ -z "$(find "$BEFORE" -type d -name handoff -print -quit)" ]; then
    uncaptured=$(find "$AFTER" -path '*/handoff/*' -type f | wc -l)
    find "$AFTER" -type d -name handoff -prune -exec rm -rf {} +
fi
buildings=$(find "$BEFORE" "$AFTER" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort -u)
files=0
differ=0
report=$CMP/differences.txt
: >"$report"
: >"$CMP/notes.txt"
notes=0
list=$CMP/files.txt
{ (cd "$BEFORE" && find . -type f); (cd "$AFTER" && find . -type f); } | sed 's#^\./##' | LC_ALL=C sort -u >"$list"
while IFS= read -r rel; do
    files=$((files + 1))
    a=$BEFORE/$rel b=$AFTER/$rel
    if [ ! -f "$a" ]; then
        echo "only after: $rel" >>"$report"; differ=$((differ + 1)); continue
    elif [ ! -f "$b" ]; then
        echo "only before: $rel" >>"$report"; differ=$((differ + 1)); continue
    fi
    if grep -qI . "$a" 2>/dev/null || [ ! -s "$a" ]; then
        if ! d=$(diff -u "$a" "$b"); then
            { echo "differs: $rel"; echo "$d" | sed -n '3,14p'; } >>"$report"; differ=$((differ + 1))
        fi
    elif ! d=$(cmp "$a" "$b" 2>&1); then
        if last_bits "$a" "$b"; then
            notes=$((notes + 1)); echo "equal to the last bits of its doubles: $rel" >>"$CMP/notes.txt"
        else
            { echo "differs (binary): $rel"; echo "  $d"; } >>"$report"; differ=$((differ + 1))
        fi
    fi
done <"$list"

echo "compared $(echo "$buildings" | wc -l) buildings, $files files, base $(git log --format='%h' -1 "$BASE") vs working tree, $(( $(date +%s) - start )) s"
[ "$notes" -eq 0 ] || echo "$notes files equal only to the last bits of their doubles (see $CMP/notes.txt)"
[ "$uncaptured" -eq 0 ] || echo "$uncaptured section-program input files not compared: the base predates their capture"
if [ "$differ" -eq 0 ]; then
    echo "no difference"
    exit 0
fi
echo "$differ files differ (all of them in $report):"
head -60 "$report"
exit 1
