#!/usr/bin/env bash
# Times kestrava from launch to its first painted frame against a bare Qt 6
# window of the same size, in the same run, and writes the figures to the
# "## Start-up" section of docs/PERFORMANCE.md: on the offscreen platform,
# and on X11 under Xvfb when xvfb-run is installed.
#
# Usage: bench/startup/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

# Milliseconds (to a tenth) from launch to the first painted frame of one
# run: the program prints "first-paint <ns>" on the wall clock once its first
# frame is shown, then quits; what it does after that frame and its teardown
# are not counted.
once() {
    local start out
    start=$(date +%s%N)
    out=$("$@" 2>/dev/null | awk '$1 == "first-paint" { print $2 }')
    if [ -z "$out" ]; then
        echo "startup.sh: $1 reported no first paint" >&2
        exit 1
    fi
    awk -v a="$start" -v b="$out" 'BEGIN { printf "%.1f\n", (b - a) / 1e6 }'
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Prints "bare kestrava" medians on the platform in QT_QPA_PLATFORM.
measure() {
    local build=$1 runs=$2 k=() b=() i
    local kestrava="$build/bin/kestrava" bare="$build/bin/kv_bare_window"
    # Warm the file cache, then alternate the two so both see the same machine.
    once "$bare" >/dev/null
    once "$kestrava" -nosplash -quit-after-paint >/dev/null
    for ((i = 0; i < runs; i++)); do
        b+=("$(once "$bare")")
        k+=("$(once "$kestrava" -nosplash -quit-after-paint)")
    done
    echo "$(printf '%s\n' "${b[@]}" | median) $(printf '%s\n' "${k[@]}" | median)"
}

if [ "${1:-}" = "--measure" ]; then
    measure "$2" "$3"
    exit 0
fi

build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}
for exe in "$build/bin/kestrava" "$build/bin/kv_bare_window"; do
    [ -x "$exe" ] || { echo "startup.sh: $exe is not built" >&2; exit 1; }
done

rows=()
row() { # platform bare kestrava
    local ratio
    ratio=$(awk -v k="$3" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? k / b : 0) }')
    echo "$1: bare Qt window ${2} ms, kestrava ${3} ms, ratio ${ratio}"
    rows+=("| $1 | $2 | $3 | $ratio |")
}
read -r bm km < <(QT_QPA_PLATFORM=offscreen measure "$build" "$runs")
row offscreen "$bm" "$km"
if command -v xvfb-run >/dev/null; then
    read -r bm km < <(QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" \
        bash "$here/startup.sh" --measure "$build" "$runs")
    row "xcb (Xvfb)" "$bm" "$km"
fi

doc="$root/docs/PERFORMANCE.md"
mkdir -p "$(dirname "$doc")"
[ -f "$doc" ] || printf '# Performance\n\nFigures measured by the benchmarks in bench/.\n' >"$doc"
sectionFile=$(mktemp)
{
    cat <<SECTION
## Start-up

Launch to first painted frame (\`kestrava -nosplash -quit-after-paint\`
against the bare Qt 6 window \`kv_bare_window\`; each prints the wall-clock
time at which its first frame has been painted and then quits, so the work
queued for after that frame and the teardown are not counted), median of
${runs} runs each, runs of the two alternating, measured by
\`bench/startup/startup.sh ${1:-build}\` on $(date -u +%Y-%m-%d) ($(nproc) cores):

| platform | bare window, ms | kestrava, ms | ratio |
|---|---|---|---|
SECTION
    printf '%s\n' "${rows[@]}"
    cat <<'SECTION'

Goal: at most 1.1 times the bare window on X11. The desktop's font
configuration (fontconfig parses every file of it on first use: about 28 M
instructions, a third of everything before the first frame, which the bare
window pays as well) is read on a second thread while the application
connects to the window system, and joined before the window asks for its
first font; on X11 that connection mostly waits for the server, so the
reading is hidden even on one core. The embedded tables are used in
place; the Items on Order and Order Info pages, the menu entries and the
recent files (read from the settings) follow right after the first paint;
the printers are looked up on the first print; the glyph strip and the
button bar's hover copies are drawn when first needed; the main view uses
palettes, not style sheets; and the Select page, splash and button bar
pictures are kept in the resources as raw pixels (made from their PNG files
by the build), so the first paint copies them. Decoding the Select page PNG
took about 3 ms, drawing it with an alpha channel made Qt start five
conversion threads (another 3 ms), and the menu entries about 2 ms. The
menu bar's overflow button gets its icon when it first shows (the window's
style hands Qt's menu bar an icon that is read when drawn, so Qt's image
format plugins are not loaded before the first frame: 2.1 M instructions
and three libraries), and the item number field takes its own face with the
order pages (it is empty until then; one font match, 2.2 M instructions).
What is left, timed inside the program on the offscreen platform: loading
the libraries before `main` (about 12 ms) and Qt's font database (about
2 ms once the configuration is read) cost both programs the same; the button
bar, tab bar and Select page (about 2 ms to build) and their first paint
with text in two faces (about 3 ms: font matching, shaping and glyphs) are
the window's content. On X11 the window system's
own share makes those few milliseconds a smaller part of the whole; the
offscreen platform, which costs almost nothing, shows them at their largest,
and there connecting takes too little time to hide the configuration's
reading behind it.
SECTION
} >"$sectionFile"
# Replace the old section (up to the next "## " heading) or append one.
awk -v file="$sectionFile" '
    function emit(   line) { while ((getline line < file) > 0) print line; close(file) }
    /^## Start-up/ { skip = 1; emit(); print ""; done = 1; next }
    /^## / && skip { skip = 0 }
    !skip { print }
    END { if (!done) { print ""; emit() } }
' "$doc" >"$doc.tmp" && mv "$doc.tmp" "$doc"
rm -f "$sectionFile"
