#!/usr/bin/env bash
# Whole-process time of kestrava-cli calls that draw nothing, against
# /bin/true, in one run: the three commands alternate RUNS times on two
# pinned cores (taskset -c 0,1 when it is there), each call timed from the
# shell's fork to its exit, output to /dev/null. Prints the medians in
# milliseconds and each command's ratio to /bin/true.
#
# Usage: bench/cli/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
runs=${2:-400}
cli="$build/bin/kestrava-cli"
[ -x "$cli" ] || { echo "startup.sh: $cli is not built" >&2; exit 1; }

if [ -z "${KV_PINNED:-}" ] && command -v taskset >/dev/null; then
    KV_PINNED=1 exec taskset -c 0,1 bash "$0" "$build" "$runs"
fi

names=("/bin/true" "kestrava-cli item 16060-00" "kestrava-cli search \"glass beaker\"")
run() {
    case $1 in
        0) /bin/true ;;
        1) "$cli" item 16060-00 ;;
        2) "$cli" search "glass beaker" ;;
    esac
}
for i in 1 2; do # the file cache warm, no first-call costs counted
    for c in 0 1 2; do run $c >/dev/null 2>&1 || true; done
done
declare -a t0 t1 t2
for ((i = 0; i < runs; i++)); do
    for c in 0 1 2; do
        start=$EPOCHREALTIME
        run $c >/dev/null 2>&1 || { echo "startup.sh: ${names[$c]} failed" >&2; exit 1; }
        end=$EPOCHREALTIME
        # Microseconds, from the two "seconds.micros" stamps.
        us=$(( (${end%.*} - ${start%.*}) * 1000000 + 10#${end#*.} - 10#${start#*.} ))
        eval "t$c+=($us)"
    done
done
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
m0=$(median "${t0[@]}")
m1=$(median "${t1[@]}")
m2=$(median "${t2[@]}")
echo "medians of $runs alternating runs, $(date -u +%Y-%m-%d), $(nproc --all) cores${KV_PINNED:+, on 2 of them (taskset -c 0,1)}:"
echo "| command | median, ms | ratio to /bin/true |"
echo "|---|---|---|"
i=0
for m in "$m0" "$m1" "$m2"; do
    awk -v n="${names[$i]}" -v m="$m" -v b="$m0" \
        'BEGIN { printf "| `%s` | %.3f | %.2f |\n", n, m / 1000, m / b }'
    i=$((i + 1))
done
