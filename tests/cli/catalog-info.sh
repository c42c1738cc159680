#!/bin/sh
# kestrava-cli info and item over the bundled catalog: the shipped counts,
# the catalog file's figures, one item in full, a number that left the
# catalog, bad input and wrong usage with their exit codes.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$CLI" info 2>&1) || fail "info exited $?: $out"
for want in "Items:                 16255" \
            "Word bank:             5336 words (groups 4265, 511, 560)" \
            "Catalog pages:         1088" "Index entries:         8189 (2547 headings)" \
            "Item-record tables:    16" "Help topics:           28" "Catalog notes:         21" \
            "Short descriptions:    2123" "Sub-categories:        91 (end record included)" \
            "Catalog stamp: " "Tree entries: " "Pictures: "; do
    printf '%s\n' "$out" | grep -qF -- "$want" || fail "info lacks '$want': $out"
done
printf '%s\n' "$out" | grep -q "not found" && fail "info misses a data file: $out"

out=$("$CLI" item 16060) || fail "item 16060 exited $?"
for want in "Item:          16060-00" "Description:   Safety Glasses, Student Size" \
            "Unit price:    \$4.50" "Ordering unit: package of 12 units at \$54.00" \
            "Package:       12, letter G (16060-00G)" \
            "Discount:      from 50 units (5 packages) at \$4.00 per unit, \$48.00 per package" \
            "Page:          36" "Live material: no" "Status:        0" \
            "Package text:  Package of 12. Order 5 or more packages at 48.00."; do
    printf '%s\n' "$out" | grep -qF -- "$want" || fail "item lacks '$want': $out"
done
# The same item typed as seven digits and with the dash.
[ "$("$CLI" item 1606000)" = "$out" ] || fail "seven-digit form differs"
[ "$("$CLI" item 16060-00)" = "$out" ] || fail "dashed form differs"

# A number that left the catalog: its short description, exit 1.
out=$("$CLI" item 16060-07 2>/tmp/kv-cli-err.$$); rc=$?
err=$(cat /tmp/kv-cli-err.$$); rm -f /tmp/kv-cli-err.$$
[ $rc -eq 1 ] || fail "item not in the catalog exited $rc"
printf '%s\n' "$out" | grep -qF "Short description: Safety Glasses, Student Size" || fail "no short description: $out"
printf '%s\n' "$err" | grep -qF "not in the catalog" || fail "no message on stderr: $err"
out=$("$CLI" item 99999-99 2>/dev/null); [ $? -eq 1 ] || fail "unknown number is not exit 1"
printf '%s\n' "$out" | grep -qF " - no data available for this part - " || fail "no no-data text: $out"

err=$("$CLI" item 1234-567 2>&1 >/dev/null); [ $? -eq 1 ] || fail "invalid number is not exit 1"
printf '%s\n' "$err" | grep -qF "is not an item number" || fail "no invalid-number message: $err"
"$CLI" item >/dev/null 2>&1; [ $? -eq 2 ] || fail "item without NUMBER is not a usage error"
"$CLI" info extra >/dev/null 2>&1; [ $? -eq 2 ] || fail "info with an argument is not a usage error"
help=$("$CLI" --help) || fail "--help exited $?"
for want in "info" "item NUMBER"; do
    printf '%s\n' "$help" | grep -qF -- "  $want" || fail "--help lacks '$want'"
done
echo "ok"
