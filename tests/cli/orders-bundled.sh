#!/bin/sh
# An older order file over the bundled catalog: re-priced at the discount for
# five packages, the item that left the catalog dropped and named with its
# short description in the Old Order report.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
FIX=$(cd "$(dirname "$0")/../fixtures/orders" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
TMPDIR_KV=$(mktemp -d)
trap 'rm -rf "$TMPDIR_KV"' EXIT

out=$("$CLI" show "$FIX/bundled-v1999.qlm" 2>&1) || fail "show exited $?: $out"
printf '%s\n' "$out" | grep -qF "    16060-07 Safety Glasses, Student Size" || fail "Old Order rows: $out"
printf '%s\n' "$out" | grep -qF "Sub-total: 240.00" || fail "not re-priced: $out"

# Both files carry zero counters; the code still counts the lines left, as the
# printed order form's does, so one line and none give different codes.
code() { "$CLI" show "$1" 2>/dev/null | sed -n 's/^Usage code: //p'; }
one=$(code "$FIX/bundled-v1999.qlm"); none=$(code "$FIX/v1999.qlm")
[ -n "$one" ] && [ "$one" != "$none" ] || fail "usage code ignores the line count: '$one' '$none'"

csv=$("$CLI" export "$FIX/bundled-v1999.qlm" --format csv 2>"$TMPDIR_KV/export.err") || fail "export exited $?"
grep -qF "    16060-07 Safety Glasses, Student Size" "$TMPDIR_KV/export.err" \
    || fail "export does not tell of the dropped item: $(cat "$TMPDIR_KV/export.err")"
[ "$(printf '%s\n' "$csv" | wc -l)" -eq 2 ] || fail "dropped line exported: $csv"
printf '%s\n' "$csv" | grep -qF ',1,16060-00,"Safety Glasses, Student Size Clear Lens, Wraparound Meets ANSI Z87.1",5,12,48.00,240.00,,' \
    || fail "line: $csv"
# Merging into an older file re-prices it first; the dropped item is told.
"$CLI" merge "$FIX/bundled-v1999.qlm" "$FIX/bundled-v1999.qlm" -o "$TMPDIR_KV/merged.qlm" \
    2>"$TMPDIR_KV/merge.err" || true
grep -qF "    16060-07 Safety Glasses, Student Size" "$TMPDIR_KV/merge.err" \
    || fail "merge does not tell of the dropped item: $(cat "$TMPDIR_KV/merge.err")"
echo "ok"
