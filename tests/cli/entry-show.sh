#!/bin/sh
# kestrava-cli entry: the welcome entry by number, by name and through an item,
# and the refusals.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$CLI" entry :0 2>&1); rc=$?
if [ $rc -eq 1 ] && printf '%s' "$out" | grep -q 'KVR01TXT.DAT'; then
    echo "SKIP: no bundled catalog beside kestrava-cli"; exit 77
fi
[ $rc -eq 0 ] || fail "entry :0 exited $rc: $out"
printf '%s\n' "$out" | grep -qx 'Title: Welcome to the Calvex Catalog' || fail "title: $out"
printf '%s\n' "$out" | grep -q '^Picture: [0-9]* (240 x 180)$' || fail "picture: $out"
printf '%s\n' "$out" | grep -q '^  caption at 120,166: Welcome!$' || fail "caption: $out"
printf '%s\n' "$out" | grep -q '^Text:$' || fail "no text: $out"
printf '%s' "$out" | grep -q "$(printf '\200')" && fail "style codes left in the text"
printf '%s\n' "$out" | grep -q 'Full Line Catalog' || fail "link text missing"
printf '%s\n' "$out" | grep -q ':@sect_main\|~' && fail "link targets shown"

pos=$(printf '%s\n' "$out" | sed -n 's/^Position: //p')
[ -n "$pos" ] || fail "no position"
"$CLI" entry "$pos" | grep -qx 'Title: Welcome to the Calvex Catalog' || fail "by position"

main=$("$CLI" entry sect_main) || fail "entry sect_main"
printf '%s\n' "$main" | grep -q '^Links:$' || fail "section without child links: $main"

# An item the catalog shows: its entries list it with a price.
item=$(printf '%s\n' "$main" "$("$CLI" entry :0)" | sed -n 's/^  \([0-9][0-9]*-[0-9][0-9]\) .*| \$.*/\1/p' | head -1)
if [ -n "$item" ]; then
    "$CLI" entry "#$item" | grep -q "^  $item .*| \\$" || fail "entry #$item"
fi

"$CLI" entry no_such_target >/dev/null 2>&1; rc=$?
[ $rc -eq 1 ] || fail "unknown target exited $rc"
"$CLI" entry >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "missing target exited $rc"
echo PASS

# A damaged picture file: the entry is still shown, the picture is "not
# available" and stderr says why.
tmp=$(mktemp -d)
cp "$CLI" "$(dirname "$CLI")/KVR01TXT.DAT" "$tmp/"
head -c 300 "$(dirname "$CLI")/KVR01IMG.DAT" > "$tmp/KVR01IMG.DAT"
"$tmp/kestrava-cli" entry :0 > "$tmp/out" 2> "$tmp/err" || fail "entry with a damaged picture file exited $?"
grep -q '^Picture: [0-9]* (not available)$' "$tmp/out" || fail "damaged picture shown: $(cat "$tmp/out")"
grep -q '^KVR01IMG.DAT is damaged: picture [0-9]*: .* at offset [0-9]*$' "$tmp/err" || fail "no reason: $(cat "$tmp/err")"
rm -rf "$tmp"

