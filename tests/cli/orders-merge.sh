#!/bin/sh
# kestrava-cli merge FILE OTHER -o OUT: quantities added at the existing
# price, new lines appended; files of another version refused.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
FIX=$(cd "$(dirname "$0")/../fixtures/orders" && pwd)
TMP=$(mktemp -d); trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$CLI" merge "$FIX/v2001-card.qlm" "$FIX/v2001-vexa.qlm" -o "$TMP/out.qlm" 2>"$TMP/err"; rc=$?
if [ $rc -eq 4 ]; then echo "SKIP: kestrava-cli has no bundled catalog"; exit 77; fi
[ $rc -eq 0 ] || fail "merge exited $rc: $(cat "$TMP/err")"
csv=$("$CLI" export "$TMP/out.qlm" --format csv) || fail "merged file does not load"
[ "$(printf '%s\n' "$csv" | wc -l)" -eq 3 ] || fail "merged lines: $csv"
printf '%s' "$csv" | grep -qF ',1,10002-00,' || fail "frog line"
printf '%s' "$csv" | grep -q ',1,10002-00,[^,]*,4,EA,12.00,48.00,' || fail "frog quantity not added at its price"
printf '%s' "$csv" | grep -q ',2,10001-00,[^,]*,6,EA,4.50,27.00,' || fail "beaker quantity not added"
# The merged order holds a card number: a new file is the owner's alone.
[ "$(stat -c %a "$TMP/out.qlm")" = 600 ] || fail "new merged file is mode $(stat -c %a "$TMP/out.qlm")"

"$CLI" merge "$FIX/v2001-card.qlm" "$FIX/v2000-vexa.qlm" -o "$TMP/no.qlm" 2>"$TMP/err"; rc=$?
[ $rc -eq 1 ] || fail "older file merged (exit $rc)"
grep -qF "You can only merge order files that were created with this version of the program" "$TMP/err" \
    || fail "no version message"
[ -e "$TMP/no.qlm" ] && fail "output written after a refused merge"
echo "ok"
