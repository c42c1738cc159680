#!/bin/sh
# kestrava-cli search QUERY over the bundled catalog: the description, count
# and rows sorted by description; the two options; a query error's box on
# stderr with exit code 1.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$CLI" search '"battery holder"') || fail "phrase search exited $?: $out"
[ "$(printf '%s\n' "$out" | sed -n 1p)" = '( "battery holder" )' ] || fail "description: $out"
count=$(printf '%s\n' "$out" | sed -n 's/^\([0-9]*\) items\{0,1\}$/\1/p')
[ -n "$count" ] && [ "$count" -gt 0 ] || fail "count line: $out"
rows=$(printf '%s\n' "$out" | tail -n +3)
[ "$(printf '%s\n' "$rows" | wc -l)" -eq "$count" ] || fail "$count items but other rows: $out"
printf '%s\n' "$rows" | grep -qv '	.*Battery Holder' && fail "a row without the phrase: $rows"
printf '%s\n' "$rows" | grep -qv '^[0-9]\{5\}-[0-9][0-9]	' && fail "item column: $rows"
# Sorted by description (the third column, as bytes).
sorted=$(printf '%s\n' "$rows" | LC_ALL=C sort -t '	' -k3,3 -s)
[ "$(printf '%s\n' "$rows" | cut -f3)" = "$(printf '%s\n' "$sorted" | cut -f3)" ] ||
    fail "rows not sorted by description"

# Words given apart make one query; the phrase is narrower than the and.
[ "$("$CLI" search battery holder | sed -n 1p)" = "( battery holder )" ] || fail "joined words"
all=$("$CLI" search battery and holder | sed -n 2p | cut -d' ' -f1)
[ "$all" -ge "$count" ] || fail "and found $all, fewer than the phrase's $count"

# Similar words widen a search; the option turns them off.
with=$("$CLI" search lamp | sed -n 2p | cut -d' ' -f1)
without=$("$CLI" search --no-similar lamp | sed -n 2p | cut -d' ' -f1)
[ "$with" -gt "$without" ] || fail "similar words: $with vs $without"

# A word of the index only: found in mode 2, not in the word bank in mode 0.
"$CLI" search abiotic >/dev/null || fail "index word in mode 2"
err=$("$CLI" search --descriptions-only abiotic 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] || fail "descriptions-only index word exited $rc"
printf '%s\n' "$err" | grep -qF '"This word is not in the word bank."' || fail "message: $err"

# A query error: the error box text on stderr, nothing on stdout, exit 1.
stdout=$("$CLI" search 'battery )' 2>/dev/null); rc=$?
[ $rc -eq 1 ] || fail "query error exited $rc"
[ -z "$stdout" ] || fail "query error printed a result: $stdout"
err=$("$CLI" search 'battery )' 2>&1 >/dev/null)
expected=$(printf 'kestrava-cli: The error:\n\n\t"Unexpected extra text at end of query."\n\nwas found at <*> in your query:\n\n\tbattery <*>)')
[ "$err" = "$expected" ] || fail "error box: $err"

# Nothing found: the message, exit 1.
err=$("$CLI" search 'beaker not beaker' 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [ "$err" = "kestrava-cli: No items match your search." ] || fail "empty result ($rc): $err"
exit 0
