#!/bin/sh
# kestrava-cli add ORDER LIST -o OUT: a spreadsheet's list added in one
# step; rows that cannot be are reported and the exit says so; nothing is
# written when no row can be added.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
FIX=$(cd "$(dirname "$0")/../fixtures/orders" && pwd)
TMP=$(mktemp -d); trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'Item #,Qty\r\n16060,3\r\n"10100-00",2\r\n99999,1\r\n1606000,1\r\n10100\r\n' > "$TMP/list.csv"
"$CLI" add "$FIX/v2001-vexa.qlm" "$TMP/list.csv" -o "$TMP/out.qlm" 2>"$TMP/err"; rc=$?
if [ $rc -eq 4 ]; then echo "SKIP: kestrava-cli has no bundled catalog"; exit 77; fi
[ $rc -eq 1 ] || fail "rows left out but exit $rc: $(cat "$TMP/err")"
grep -qF 'row 4: 99999-00: not added: Not in the catalog' "$TMP/err" || fail "unknown row: $(cat "$TMP/err")"
grep -qF 'row 6: 10100-00: not added: No quantity' "$TMP/err" || fail "no-quantity row"
grep -qF 'row 5: 16060-00: 1 added to the 3 already on the order' "$TMP/err" || fail "added-up row"
grep -qF '3 of 5 lines added; 2 could not be.' "$TMP/err" || fail "summary: $(cat "$TMP/err")"
csv=$("$CLI" export "$TMP/out.qlm" --format csv) || fail "result does not load"
printf '%s' "$csv" | grep -q ',3,16060-00,.*,4,12,54.00,216.00,' || fail "16060 not added up to 4: $csv"
printf '%s' "$csv" | grep -q ',4,10100-00,.*,2,12,21.00,42.00,' || fail "10100 line: $csv"
printf '%s' "$csv" | grep -q ',1,10002-00,.*,2,EA,12.00,24.00,' || fail "the order's own lines changed: $csv"

# The discount taken, live material given a date.
printf '16060 4\n' > "$TMP/one.txt"
"$CLI" add "$FIX/v2001-vexa.qlm" "$TMP/one.txt" -o "$TMP/disc.qlm" --take-discounts 2>"$TMP/err" \
    || fail "discount run: $(cat "$TMP/err")"
"$CLI" export "$TMP/disc.qlm" --format csv | grep -q ',3,16060-00,.*,5,12,48.00,240.00,' \
    || fail "discount not taken"

printf 'nothing here\n99999 1\n' > "$TMP/bad.txt"
"$CLI" add "$FIX/v2001-vexa.qlm" "$TMP/bad.txt" -o "$TMP/no.qlm" 2>"$TMP/err"; rc=$?
[ $rc -eq 1 ] || fail "no valid row but exit $rc"
[ -e "$TMP/no.qlm" ] && fail "output written without a line to add"
"$CLI" add "$FIX/v2001-vexa.qlm" "$TMP/bad.txt" 2>/dev/null; [ $? -eq 2 ] || fail "no -o accepted"
echo "ok"
