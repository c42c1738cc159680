#!/bin/sh
# kvr-build: two runs over the same source give byte-identical tables and
# data files; a fault in the source stops it with "file:line: message" and a
# non-zero exit, writing nothing; wrong usage exits 2.
set -u
BUILD=${KVR_BUILD:?path to kvr-build}
SRC=${KV_CATALOG_SOURCE:?catalog source folder}
TMP=${KV_TEST_TMP:-/tmp/kv-kvr-build.$$}
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$TMP" && mkdir -p "$TMP" || fail "no scratch folder"

report=$("$BUILD" "$SRC" "$TMP/one") || fail "first run failed"
"$BUILD" "$SRC" "$TMP/two" >/dev/null || fail "second run failed"
count=0
for f in "$TMP/one"/*; do
    name=$(basename "$f")
    cmp -s "$f" "$TMP/two/$name" || fail "$name differs between two runs"
    count=$((count + 1))
done
[ $count -eq 43 ] || fail "expected 40 tables, the search work and 2 data files, found $count files"
[ -s "$TMP/one/searchwork.bin" ] || fail "searchwork.bin missing"
for id in 1000 1007 1019 1022 1023 1100 1115; do
    [ -f "$TMP/one/table$id.bin" ] || fail "table$id.bin missing"
done
[ -s "$TMP/one/KVR01TXT.DAT" ] && [ -s "$TMP/one/KVR01IMG.DAT" ] || fail "empty data files"

# kestrava-cli info reads the same counts back from the data file beside it.
if [ -n "${KESTRAVA_CLI:-}" ]; then
    info=$("$KESTRAVA_CLI" info) || fail "info exited $?"
    entries=$(printf '%s\n' "$report" | sed -n 's/.* \([0-9]*\) tree entries.*/\1/p')
    pictures=$(printf '%s\n' "$report" | sed -n 's/.* \([0-9]*\) pictures.*/\1/p')
    printf '%s\n' "$info" | grep -qE "^Tree entries: +$entries\$" || fail "info shows other tree entries than $entries"
    printf '%s\n' "$info" | grep -qE "^Pictures: +$pictures\$" || fail "info shows other pictures than $pictures"
fi

# A broken copy of the source: a description line over 34 characters.
cp -r "$SRC" "$TMP/broken" || fail "cannot copy the source"
printf '\n[family broken]\npath: Labware\nnumber: 99990\nline1: %s\nprice: 1.00\n' \
    "A Description Line Far Too Long To Print" >> "$TMP/broken/families/01-glassware.txt"
err=$("$BUILD" "$TMP/broken" "$TMP/out" 2>&1 >/dev/null); rc=$?
[ $rc -ne 0 ] || fail "broken source accepted"
printf '%s\n' "$err" | grep -qE "families/01-glassware.txt:[0-9]+: line \"A Description" ||
    fail "no file:line message: $err"
[ -e "$TMP/out/table1000.bin" ] && fail "tables written from a broken source"
# --check stops on the same fault, with the same message.
err=$("$BUILD" --check "$TMP/broken" 2>&1); [ $? -eq 1 ] || fail "--check accepted a broken source"
printf '%s\n' "$err" | grep -qE "families/01-glassware.txt:[0-9]+: line \"A Description" ||
    fail "--check gave no file:line message: $err"
"$BUILD" --check "$SRC" --known >/dev/null 2>&1; [ $? -eq 2 ] || fail "--known without a file is not a usage error"

"$BUILD" "$SRC" >/dev/null 2>&1; [ $? -eq 2 ] || fail "missing OUT_DIR is not a usage error"
rm -rf "$TMP"
echo "ok"
