#!/bin/sh
# kestrava-cli export: one CSV or JSON row per order line with the order's
# header fields; the card number masked unless --show-card.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
FIX=$(cd "$(dirname "$0")/../fixtures/orders" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

csv=$("$CLI" export "$FIX/v2001-card.qlm" --format csv 2>&1); rc=$?
if [ $rc -eq 4 ]; then echo "SKIP: kestrava-cli has no bundled catalog"; exit 77; fi
[ $rc -eq 0 ] || fail "export csv exited $rc: $csv"
[ "$(printf '%s\n' "$csv" | wc -l)" -eq 3 ] || fail "csv is not a header and two rows"
printf '%s' "$csv" | head -1 | grep -q '^po_number,ship_school,.*,card_number,.*,line,item_number,description,quantity,units,unit_price,extended_price,delivery,note' \
    || fail "csv header: $(printf '%s' "$csv" | head -1)"
printf '%s' "$csv" | grep -qF '************1234' || fail "csv card not masked"
printf '%s' "$csv" | grep -qF '4111111111111234' && fail "csv card in the clear"
printf '%s' "$csv" | grep -qF ',1,10002-00,' || fail "csv first line"
printf '%s' "$csv" | grep -qF '"keep ""cool"", please"' || fail "csv quoting"

json=$("$CLI" export "$FIX/v2001-card.qlm" --format json --show-card) || fail "export json"
printf '%s' "$json" | python3 -c '
import json, sys
rows = json.load(sys.stdin)
assert len(rows) == 2, rows
assert rows[0]["card_number"] == "4111111111111234", rows[0]
assert rows[0]["note"] == "keep \"cool\", please"
assert rows[1]["quantity"] == 3 and rows[1]["unit_price"] == "4.50"
assert rows[1]["extended_price"] == "13.50" and rows[0]["total"] == "39.56"
assert rows[0]["delivery"] == "Hold until further notice"
' || fail "json content"

"$CLI" export "$FIX/v2001-card.qlm" --format xml >/dev/null 2>&1; [ $? -eq 2 ] || fail "bad format accepted"
echo "ok"
