#!/usr/bin/env bash
# Times kestrava from launch to its first painted frame against a bare Qt 6
# window of the same size, in the same run, and writes the figures to the
# "## Start-up" section of docs/PERFORMANCE.md.
#
# Usage: bench/startup/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}
kestrava="$build/bin/kestrava"
bare="$build/bin/kv_bare_window"
for exe in "$kestrava" "$bare"; do
    [ -x "$exe" ] || { echo "startup.sh: $exe is not built" >&2; exit 1; }
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# Milliseconds from launch to exit of one run (the program quits right
# after its first paint).
once() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Warm the file cache, then alternate the two so both see the same machine.
once "$bare" >/dev/null
once "$kestrava" -nosplash -quit-after-paint >/dev/null
k=(); b=()
for ((i = 0; i < runs; i++)); do
    b+=("$(once "$bare")")
    k+=("$(once "$kestrava" -nosplash -quit-after-paint)")
done
bm=$(printf '%s\n' "${b[@]}" | median)
km=$(printf '%s\n' "${k[@]}" | median)
ratio=$(awk -v k="$km" -v b="$bm" 'BEGIN { printf "%.2f", (b > 0 ? k / b : 0) }')
echo "bare Qt window: ${bm} ms, kestrava: ${km} ms, ratio ${ratio} (median of ${runs})"

doc="$root/docs/PERFORMANCE.md"
mkdir -p "$(dirname "$doc")"
[ -f "$doc" ] || printf '# Performance\n\nFigures measured by the benchmarks in bench/.\n' >"$doc"
sectionFile=$(mktemp)
cat >"$sectionFile" <<SECTION
## Start-up

Launch to first painted frame, median of ${runs} runs on the ${QT_QPA_PLATFORM} platform,
measured by \`bench/startup/startup.sh ${1:-build}\` on $(date -u +%Y-%m-%d)
($(nproc) cores):

| program | ms |
|---|---|
| bare Qt 6 window (\`kv_bare_window\`) | ${bm} |
| \`kestrava -nosplash -quit-after-paint\` | ${km} |
| ratio | ${ratio} |

Goal: at most 1.2 times the bare window. The embedded tables are used in
place; the Items on Order and Order Info pages are built right after the
first paint, the printers are looked up on the first print, the Select page
and splash pictures are stored PNG files, and the glyph strip and the hover
variants of the button bar are drawn when first needed. Most of what is left
above the bare window is Qt's own first-use cost, as perf shows it: the font
configuration and the first glyphs (the bare window draws no text), and the
dynamic linking of the widget classes the window uses.
SECTION
# Replace the old section (up to the next "## " heading) or append one.
awk -v file="$sectionFile" '
    function emit(   line) { while ((getline line < file) > 0) print line; close(file) }
    /^## Start-up/ { skip = 1; emit(); print ""; done = 1; next }
    /^## / && skip { skip = 0 }
    !skip { print }
    END { if (!done) { print ""; emit() } }
' "$doc" >"$doc.tmp" && mv "$doc.tmp" "$doc"
rm -f "$sectionFile"
