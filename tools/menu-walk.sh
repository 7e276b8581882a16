#!/usr/bin/env bash
# Screen walk of the two main windows: proves that a change to the window
# code leaves every pixel as it was.
#
#   tools/menu-walk.sh shoot <build-dir> <out-dir>
#   tools/menu-walk.sh compare <dir-a> <dir-b>
#
# shoot starts <build-dir>/bin/KV6 on a copy of samples/Sample.kve and
# <build-dir>/bin/KVW2 on a copy of samples/Sample.kvw, each on a fresh Xvfb
# screen of 1600x1000 with a fresh empty home (so no settings of an earlier
# run, nor the user's own, reach the window), and walks the window: the
# window after start, every top-level menu opened in turn (by its Alt key)
# on the plan page and again on the text page, every button of the mode
# bar, the floor buttons, the view pages and, on the frame page, the frame
# buttons.  Each step leaves a numbered PNG in <out-dir>
# (NNN-<program>-<step>.png) and a line in <out-dir>/walk.log; a step whose
# shot equals the one before it is marked "unchanged" there (a click that
# missed its button, or a button that is rightly disabled); each program's
# output goes to <out-dir>/<program>.log.  The samples are those of the
# tree the script is in, so two builds walked by one script open the same
# documents.  Any build of the two programs will do; a Debug build without
# sanitizers is the quickest:
#   cmake -S . -B build/walk -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=OFF \
#       -DKV_TESTS=OFF -DKV_BENCH=OFF && cmake --build build/walk -j4 --target KV6 KVW2
#
# compare compares the shots of two walks pairwise by pixel (ImageMagick's
# AE metric), prints one line per shot and writes <name>.diff.png beside
# the second walk's shot for each that differs.  Exit 0 when all agree, 1
# when any differs or is missing on one side, 2 on a failure.
#
# Determinism: both programs run in the same fixed folders (the copies
# under $MENU_WALK_ROOT/work, so the titles agree), with a minimal fixed
# environment (env -i: locale, Qt platform, home and XDG folders); the
# pointer is parked outside the window (no hover highlight, and a screen
# grab holds no pointer); a shot is kept only when two grabs a moment apart
# agree, so nothing still drawing is kept half-way.  No step leaves a text
# caret on the screen (the text page is read-only, no editable box takes
# the focus), so no blinking can tell two walks apart.
#
# Environment: MENU_WALK_DISPLAY (default :75) is the X display number the
# private screens use (one at a time); MENU_WALK_ROOT (default
# /tmp/menu-walk) the folder of the copies and the temporary homes.  Two
# walks at once on one machine wait for each other (a lock in that folder).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
WALK_ROOT=${MENU_WALK_ROOT:-/tmp/menu-walk}
DISP=${MENU_WALK_DISPLAY:-:75}
SCREEN=1600x1000x24
# Where the pointer rests between steps: on the bare screen, right of and
# below the main window (1440x900 at the top left).
PARK_X=1599 PARK_Y=999

usage() {
    sed -n '5,6p' "$0" | sed 's/^# *//' >&2
    exit 2
}

die() {
    echo "menu-walk: $*" >&2
    exit 2
}

# ---------------------------------------------------------------- shooting

XVFB_PID= PROG_PID= OUT= LOG= PROG= N=0 PREV= SCRATCH=

cleanup() {
    if [ -n "$PROG_PID" ]; then
        kill -TERM "$PROG_PID" 2>/dev/null || true
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$PROG_PID" 2>/dev/null || break; sleep 0.2; done
        kill -KILL "$PROG_PID" 2>/dev/null || true
        wait "$PROG_PID" 2>/dev/null || true
        PROG_PID=
    fi
    if [ -n "$XVFB_PID" ]; then
        kill -TERM "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}
trap cleanup EXIT

x() { DISPLAY=$DISP "$@"; }

# grab <file>: the whole screen as a PPM (no metadata, so equal screens give
# equal files).
grab() {
    x import -window root "ppm:$1"
}

# shot <step>: waits until the screen holds still (two grabs 0.3 s apart
# agree, at most 40 tries), then keeps it as the next numbered PNG.
shot() {
    local step=$1 a=$SCRATCH/a.ppm b=$SCRATCH/b.ppm tries=0
    sleep 0.5
    grab "$a"
    while :; do
        sleep 0.3
        grab "$b"
        cmp -s "$a" "$b" && break
        tries=$((tries + 1))
        [ "$tries" -lt 40 ] || die "$PROG $step: the screen does not hold still"
        mv "$b" "$a"
    done
    N=$((N + 1))
    local name
    name=$(printf '%03d-%s-%s.png' "$N" "$PROG" "$step")
    # Without the date chunks, equal screens give equal files.
    convert "$b" -define png:exclude-chunks=date,time "$OUT/$name"
    local note=
    if [ -n "$PREV" ] && cmp -s "$PREV" "$b"; then note=" (unchanged)"; fi
    echo "$name$note" >>"$LOG"
    [ -z "$note" ] || echo "menu-walk: $name: the screen did not change" >&2
    cp "$b" "$SCRATCH/prev.ppm"
    PREV=$SCRATCH/prev.ppm
}

park() {
    x xdotool mousemove "$PARK_X" "$PARK_Y"
}

# click <step> <x> <y>: a left click at a point of the main window, the
# pointer parked again at once (no tooltip), then a shot.
click() {
    x xdotool mousemove "$2" "$3" click 1
    park
    shot "$1"
}

focus_main() {
    x xdotool windowfocus --sync "$MAIN_WIN" 2>/dev/null || x xdotool windowfocus "$MAIN_WIN"
}

# menus <page> <letter>...: opens each top-level menu by its mnemonic
# (Alt+letter) with a shot each and closes it again (Escape twice: the
# menu, then the bar's keyboard highlight).  A menu that is disabled on the
# page does not open: its shot shows the window with no menu open.
menus() {
    local page=$1
    shift
    focus_main
    for letter in "$@"; do
        x xdotool key "alt+$letter"
        shot "menu-$letter-$page"
        x xdotool key Escape Escape
    done
    shot "menus-closed-$page"
}

# start <program> <document> <title>: a fresh screen, home and copy of the
# document, the program started on it, its window found and focused.
start() {
    PROG=$1
    local exe=$BUILD/bin/$1 doc=$2 title=$3
    [ -x "$exe" ] || die "no program $exe"
    local home=$WALK_ROOT/home
    rm -rf "$home" "$WALK_ROOT/work"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/runtime" "$home/tmp" "$WALK_ROOT/work"
    chmod 700 "$home/runtime"
    cp "$ROOT/samples/$doc" "$WALK_ROOT/work/$doc"

    x xdpyinfo >/dev/null 2>&1 && die "display $DISP is taken (set MENU_WALK_DISPLAY)"
    Xvfb "$DISP" -screen 0 "$SCREEN" -nolisten tcp >"$SCRATCH/xvfb-$PROG.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do x xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    x xdpyinfo >/dev/null 2>&1 || die "Xvfb on $DISP did not start (see $SCRATCH/xvfb-$PROG.log)"
    park

    (cd "$WALK_ROOT/work" && exec env -i PATH=/usr/bin:/bin HOME="$home" \
        XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
        XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" LANG=C.UTF-8 DISPLAY="$DISP" QT_QPA_PLATFORM=xcb \
        "$exe" "$WALK_ROOT/work/$doc") >"$OUT/$PROG.log" 2>&1 &
    PROG_PID=$!
    MAIN_WIN=$(x timeout 60 xdotool search --sync --onlyvisible --name "^$title" | head -1) ||
        die "$PROG: no window \"$title\" within 60 s (see $OUT/$PROG.log)"
    [ -n "$MAIN_WIN" ] || die "$PROG: no window \"$title\""
    focus_main
    # Let the document load and the tool window appear.
    sleep 2
    PREV=
    shot start
}

# The walks.  The points are those of the buttons and page tabs in the
# window's own layout on a 1600x1000 screen (the layout differs from page
# to page, so each tab is clicked where it is on the page then shown).

walk_kv6() {
    start KV6 Sample.kve "Sample - Kelvane Ver.6"
    menus plan f b s a m r v t h
    # The mode bar (plan page): 大梁 床組 節点 結果 断面計算出力指定, back to 柱.
    click mode1 120 93
    click mode2 192 93
    click mode3 269 93
    click mode4 346 93
    click mode5 443 93
    click mode0 43 93
    # The floors: 次の階 twice, 前の階 twice.
    click floor-next1 212 63
    click floor-next2 212 63
    click floor-prev1 160 63
    click floor-prev2 160 63
    # The pages, each tab where the page before shows it.
    click page-frame 330 122
    click frame-next1 265 63
    click frame-next2 265 63
    click frame-prev1 176 63
    click page-frameex 611 92
    click page-text 680 92
    menus text f b s a m r v t h
    click page-plan 199 92
    cleanup
}

walk_kvw2() {
    start KVW2 Sample.kvw "Sample - Kelvane/W Ver.2"
    menus plan f b s a m v r t h
    # The mode bar (plan page): 床組 節点 結果 出力指定, back to 大梁.
    click mode2 1132 33
    click mode3 1172 33
    click mode4 1212 33
    click mode5 1266 33
    click mode1 1090 33
    # The floors: next twice, previous twice (the arrows beside the floor box).
    click floor-next1 809 33
    click floor-next2 809 33
    click floor-prev1 779 33
    click floor-prev2 779 33
    click page-frame 266 63
    click frame-next1 809 33
    click frame-next2 809 33
    click frame-prev1 779 33
    click page-text 370 63
    menus text f b s a m v r t h
    click page-plan 196 63
    cleanup
}

cmd_shoot() {
    [ $# -eq 2 ] || usage
    BUILD=$(cd "$1" && pwd) || die "no build folder $1"
    mkdir -p "$2"
    OUT=$(cd "$2" && pwd)
    for t in Xvfb xdotool import convert xdpyinfo; do command -v "$t" >/dev/null || die "$t is not installed"; done
    mkdir -p "$WALK_ROOT"
    exec 9>"$WALK_ROOT/lock"
    flock 9
    rm -f "$OUT"/[0-9][0-9][0-9]-*.png "$OUT"/*.diff.png
    LOG=$OUT/walk.log
    : >"$LOG"
    SCRATCH=$WALK_ROOT/scratch
    rm -rf "$SCRATCH" && mkdir -p "$SCRATCH"
    walk_kv6
    walk_kvw2
    local unchanged
    unchanged=$(grep -c unchanged "$LOG" || true)
    echo "$N shots in $OUT ($unchanged unchanged from the step before; list in $LOG)"
}

# ---------------------------------------------------------------- comparing

cmd_compare() {
    [ $# -eq 2 ] || usage
    local a=$1 b=$2 differ=0 total=0
    [ -d "$a" ] || die "no folder $a"
    [ -d "$b" ] || die "no folder $b"
    rm -f "$b"/*.diff.png
    local names
    names=$( { (cd "$a" && ls [0-9][0-9][0-9]-*.png 2>/dev/null); (cd "$b" && ls [0-9][0-9][0-9]-*.png 2>/dev/null); } |
        grep -v '\.diff\.png$' | LC_ALL=C sort -u)
    [ -n "$names" ] || die "no shots in $a or $b"
    while IFS= read -r name; do
        total=$((total + 1))
        if [ ! -f "$a/$name" ]; then
            echo "$name: only in $b"; differ=$((differ + 1)); continue
        elif [ ! -f "$b/$name" ]; then
            echo "$name: only in $a"; differ=$((differ + 1)); continue
        fi
        local ae rc=0
        # AE: the number of pixels that differ; compare exits 1 when any do.
        ae=$(compare -metric AE "$a/$name" "$b/$name" "$b/${name%.png}.diff.png" 2>&1) || rc=$?
        if [ "$rc" -eq 0 ] && [ "${ae%% *}" = 0 ]; then
            echo "$name: same"
            rm -f "$b/${name%.png}.diff.png"
        elif [ "$rc" -le 1 ]; then
            echo "$name: ${ae%% *} pixels differ (${name%.png}.diff.png)"
            differ=$((differ + 1))
        else
            echo "$name: cannot compare: $ae"
            differ=$((differ + 1))
        fi
    done <<<"$names"
    echo "$total shots, $differ differ"
    [ "$differ" -eq 0 ]
}

case ${1:-} in
    shoot) shift; cmd_shoot "$@" ;;
    compare) shift; cmd_compare "$@" ;;
    *) usage ;;
esac
