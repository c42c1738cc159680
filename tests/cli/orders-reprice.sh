#!/bin/sh
# kestrava-cli reprice: the Old Order report of an older order with the
# lines whose price moved and both sub-totals, as text, CSV and JSON; -o
# saves the re-priced order. Usage: orders-reprice.sh [path/to/kestrava-cli]
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
FIX=$(cd "$(dirname "$0")/../fixtures/orders" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
TMPDIR_KV=$(mktemp -d)
trap 'rm -rf "$TMPDIR_KV"' EXIT

# 16060-00: five packages saved at 0.01, now 48.00 each; 16060-07 left the
# catalog (2 at 0.02), so the old sub-total is 0.09.
out=$("$CLI" reprice "$FIX/bundled-v1999.qlm" 2>&1); rc=$?
if [ $rc -eq 4 ]; then echo "SKIP: kestrava-cli has no bundled catalog"; exit 77; fi
[ $rc -eq 0 ] || fail "reprice exited $rc: $out"
for want in "Old Order: WARNING: The order you just loaded" "    16060-07 Safety Glasses, Student Size" \
            "  Price changes:" "Old sub-total: 0.09" "New sub-total: 240.00"; do
    printf '%s\n' "$out" | grep -qF -- "$want" || fail "report lacks '$want': $out"
done
row=$(printf '%s\n' "$out" | grep -E '^    16060-00 ') || fail "no changed line: $out"
set -- $row
[ "$1" = 16060-00 ] && [ "$(eval echo \${$(($#-3))})" = 5 ] && [ "$(eval echo \${$(($#-2))})" = 0.01 ] &&
    [ "$(eval echo \${$(($#-1))})" = 48.00 ] && [ "$(eval echo \${$#})" = 239.95 ] || fail "changed line: $row"
# The dropped item is no price change.
printf '%s\n' "$out" | grep -qE '^    16060-07  ' && fail "dropped item listed as a price change"

csv=$("$CLI" reprice "$FIX/bundled-v1999.qlm" --format csv) || fail "csv exited $?"
expected=$(printf '%s\r\n' "item_number,description,quantity,old_unit_price,new_unit_price,difference" \
    '16060-00,"Safety Glasses, Student Size Clear Lens, Wraparound Meets ANSI Z87.1",5,0.01,48.00,239.95' \
    "subtotal,,,0.09,240.00,239.91")
[ "$csv" = "$expected" ] || fail "csv: $csv"

json=$("$CLI" reprice "$FIX/bundled-v1999.qlm" --format json) || fail "json exited $?"
printf '%s' "$json" | grep -qF '"item_number": "16060-00"' || fail "json: $json"
printf '%s' "$json" | grep -qF '"old_unit_price": 0.01, "new_unit_price": 48.00, "difference": 239.95}' || fail "json: $json"
printf '%s' "$json" | grep -qF '"old_subtotal": 0.09, "new_subtotal": 240.00}' || fail "json totals: $json"

# -o keeps the re-priced order; the input stays as it was.
before=$(cksum < "$FIX/bundled-v1999.qlm")
"$CLI" reprice "$FIX/bundled-v1999.qlm" -o "$TMPDIR_KV/new.qlm" >/dev/null || fail "-o exited $?"
[ "$(cksum < "$FIX/bundled-v1999.qlm")" = "$before" ] || fail "input changed"
saved=$("$CLI" show "$TMPDIR_KV/new.qlm" 2>&1) || fail "show of the saved order"
printf '%s\n' "$saved" | grep -qF "(QUELM+v2001)" || fail "not saved as the current version"
printf '%s\n' "$saved" | grep -qF "Sub-total: 240.00" || fail "saved order not re-priced: $saved"
again=$("$CLI" reprice "$TMPDIR_KV/new.qlm") || fail "reprice of a current order"
printf '%s\n' "$again" | grep -qF "nothing was re-priced" || fail "current order: $again"

"$CLI" reprice "$FIX/damaged-line-count.qlm" >/dev/null 2>&1; rc=$?
[ $rc -eq 1 ] || fail "damaged file exited $rc"
"$CLI" reprice "$FIX/bundled-v1999.qlm" --format xml >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "unknown format exited $rc"
echo "ok"
