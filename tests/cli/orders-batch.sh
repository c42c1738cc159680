#!/bin/sh
# kestrava-cli batch over a folder of small orders, one for each thing the
# checks find, against the expected table; a damaged file is skipped with
# its reason and makes the exit status 1. Usage: orders-batch.sh [kestrava-cli]
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
CLI=$(cd "$(dirname "$CLI")" && pwd)/$(basename "$CLI")
FIX=$(cd "$(dirname "$0")/../fixtures" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
TMPDIR_KV=$(mktemp -d)
trap 'rm -rf "$TMPDIR_KV"' EXIT
cd "$FIX/batch" || fail "no fixture folder"

good="clean.qlm discontinued.qlm drift.qlm duplicate.qlm other-stamp.qlm unknown.qlm"
"$CLI" batch $good > "$TMPDIR_KV/table.csv" 2> "$TMPDIR_KV/summary"; rc=$?
if [ $rc -eq 4 ]; then echo "SKIP: kestrava-cli has no bundled catalog"; exit 77; fi
[ $rc -eq 0 ] || fail "batch of sound files exited $rc: $(cat "$TMPDIR_KV/summary")"
# The usage code carries this machine's platform code, so it is compared by
# its shape only.
unusage() { sed -E 's/,[0-9A-Z]{5}-[0-9A-Z]{5}-[0-9A-Z]{5}-[0-9A-Z],/,<usage>,/' "$1"; }
same_table() { [ "$(unusage expected.csv)" = "$(unusage "$1")" ]; }
[ "$(unusage "$TMPDIR_KV/table.csv" | grep -c ',<usage>,')" -eq 7 ] || fail "usage codes: $(cat "$TMPDIR_KV/table.csv")"
same_table "$TMPDIR_KV/table.csv" || fail "table differs: $(diff expected.csv "$TMPDIR_KV/table.csv")"
grep -qxF "duplicate.qlm: 2 lines, sub-total 108.00, 1 finding" "$TMPDIR_KV/summary" \
    || fail "summary: $(cat "$TMPDIR_KV/summary")"

# A damaged file among them: listed with its reason, left out, exit 1; the
# rest of the table is written all the same.
"$CLI" batch damaged.qlm $good -o "$TMPDIR_KV/out.csv" 2> "$TMPDIR_KV/summary"; rc=$?
[ $rc -eq 1 ] || fail "a skipped file exited $rc"
grep -qF "damaged.qlm: skipped, damaged: 1 order lines: 16 bytes needed, 8 left at offset 757" \
    "$TMPDIR_KV/summary" || fail "no reason: $(cat "$TMPDIR_KV/summary")"
same_table "$TMPDIR_KV/out.csv" || fail "-o table differs"
"$CLI" batch missing.qlm 2> "$TMPDIR_KV/summary" >/dev/null; rc=$?
[ $rc -eq 1 ] && grep -qF "missing.qlm: skipped, cannot be read" "$TMPDIR_KV/summary" || fail "missing file: $rc"

json=$("$CLI" batch drift.qlm --format json) || fail "json exited $?"
printf '%s' "$json" | grep -qF '"file": "drift.qlm", "po_number": "PO-4"' || fail "json: $json"
printf '%s' "$json" | grep -qF '"quantity": 5, ' || fail "json quantity not a number: $json"
printf '%s' "$json" | grep -qF '"findings": "price drift: catalog 48.00"}' || fail "json findings: $json"

masked=$("$CLI" batch "$FIX/orders/v2001-card.qlm" 2>/dev/null)
printf '%s' "$masked" | grep -qF 4111111111111234 && fail "card number in the clear"
printf '%s' "$masked" | grep -qF ",************1234," || fail "card not masked: $masked"
"$CLI" batch "$FIX/orders/v2001-card.qlm" --show-card 2>/dev/null | grep -qF ",4111111111111234," \
    || fail "--show-card"
"$CLI" batch >/dev/null 2>&1; [ $? -eq 2 ] || fail "no file is a usage fault"
echo "ok"
