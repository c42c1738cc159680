#!/bin/sh
# kestrava-cli show: information, lines, totals, bookmark sets, usage code;
# the card number masked unless --show-card; older files with the Old Order
# report; damaged files refused. Usage: orders-show.sh [path/to/kestrava-cli]
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
FIX=$(cd "$(dirname "$0")/../fixtures/orders" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$CLI" show "$FIX/v2001-card.qlm" 2>&1); rc=$?
if [ $rc -eq 4 ]; then echo "SKIP: kestrava-cli has no bundled catalog"; exit 77; fi
[ $rc -eq 0 ] || fail "show exited $rc: $out"
for want in "QUELM+v2001" "Credit card: Visa" "Number: ************1234" "Expires: 01/27" \
            "Sub-total: 37.50" "Tax: 2.06" "Total: 39.56" "Hold until further notice" \
            "Note: keep \"cool\", please" "== default set == (0 bookmarks)" "Usage code: " \
            "Teacher: Ms. Rivera"; do
    printf '%s' "$out" | grep -qF -- "$want" || fail "show lacks '$want'"
done
printf '%s' "$out" | grep -qF 4111111111111234 && fail "card number shown in the clear"

out=$("$CLI" show "$FIX/v2001-card.qlm" --show-card) || fail "show --show-card"
printf '%s' "$out" | grep -qF "Number: 4111111111111234" || fail "--show-card does not show it"

out=$("$CLI" show "$FIX/v1999.qlm") || fail "show of an older file"
printf '%s' "$out" | grep -qF "Old Order: WARNING: The order you just loaded" || fail "no Old Order report"
printf '%s' "$out" | grep -qF "09000-00 " || fail "dropped item not listed"

err=$("$CLI" show "$FIX/damaged-line-count.qlm" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] || fail "damaged file exited $rc"
printf '%s' "$err" | grep -qF "File is damaged or is from a newer version of Kestrava" || fail "no damaged message"
printf '%s' "$err" | grep -qF "kestrava-cli: 5 order lines: 80 bytes needed, 32 left at offset 757" \
    || fail "no reason for the damage: $err"

# A phone without an area code is shown without empty brackets, in both forms.
if command -v python3 >/dev/null; then
    tmp=$(mktemp -d) || fail "mktemp"
    python3 -c 'import sys; d = open(sys.argv[1], "rb").read()
open(sys.argv[2], "wb").write(d.replace(b"217\x00555-0100", b"\x00\x00\x00\x00555-0199", 1))' \
        "$FIX/v2001.qlm" "$tmp/no-area.qlm" || fail "python3"
    out=$("$CLI" show "$tmp/no-area.qlm") || fail "show of a phone without area code"
    printf '%s\n' "$out" | grep -qx "  Phone: 555-0199" || fail "phone without area code: $out"
    csv=$("$CLI" export "$tmp/no-area.qlm" --format csv) || fail "export of it"
    printf '%s' "$csv" | grep -qF "()" && fail "empty brackets in the export: $csv"
    printf '%s' "$csv" | grep -qF "555-0199" || fail "export lacks the phone"
    rm -rf "$tmp"
fi

# A file name is printed as the system spells it, not re-encoded.
tmp=$(mktemp -d) || fail "mktemp"
name=$(printf 'Bestellung-\303\274.qlm')
cp "$FIX/v2001-card.qlm" "$tmp/$name" || fail "cp"
head=$("$CLI" show "$tmp/$name" | head -n 1); rm -rf "$tmp"
[ "$head" = "Order file $tmp/$name (QUELM+v2001)" ] || fail "file name re-encoded: $head"

"$CLI" show >/dev/null 2>&1; [ $? -eq 2 ] || fail "missing FILE is not a usage error"
echo "ok"
