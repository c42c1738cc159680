#!/bin/sh
# kestrava-cli search --index, --related, --pages and --category over the
# bundled catalog, with their refusals.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
fail() { echo "FAIL: $*" >&2; exit 1; }
first() { printf '%s\n' "$1" | sed -n 1p; }
count() { printf '%s\n' "$1" | sed -n 2p | cut -d' ' -f1; }

out=$("$CLI" search --pages 14) || fail "pages 14 exited $?"
[ "$(first "$out")" = "Page: 14" ] || fail "one page: $out"
out=$("$CLI" search --pages 14 17) || fail "pages 14 17 exited $?"
[ "$(first "$out")" = "Page: 14 through 17" ] || fail "page range: $out"
printf '%s\n' "$out" | tail -n +3 | cut -f2 | grep -qvx '1[4-7]' && fail "a row off pages 14-17: $out"
err=$("$CLI" search --pages 15 12 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [ "$err" = "kestrava-cli: Please enter an integer between 15 and 1087." ] ||
    fail "last page below the first ($rc): $err"
err=$("$CLI" search --pages x 2>&1 >/dev/null)
[ "$err" = "kestrava-cli: Please enter an integer." ] || fail "not a page: $err"

out=$("$CLI" search --index 'Abiotic Factors: Dissolved Gases') || fail "index exited $?"
[ "$(first "$out")" = "Index: Abiotic Factors: Dissolved Gases" ] || fail "index: $out"
one=$(count "$out")
out=$("$CLI" search --index 'Abiotic Factors: Dissolved Gases' 'Abiotic Factors: Turbidity Measurement')
[ "$(first "$out")" = "Index: Abiotic Factors: Dissolved Gases..." ] || fail "long index: $out"
[ "$(count "$out")" -ge "$one" ] || fail "the second entry added no items"
"$CLI" search --index 'No Such Heading' >/dev/null 2>&1 && fail "unknown index entry accepted"

out=$("$CLI" search --related 16060) || fail "related exited $?"
[ "$(first "$out")" = "Often ordered with 16060-00 - Safety Glasses, Student Size" ] ||
    fail "related: $out"
ordered=$(count "$out")
out=$("$CLI" search --related 16060-00 --kind either) || fail "related either exited $?"
[ "$(first "$out")" = "Related to 16060-00 - Safety Glasses, Student Size" ] || fail "either: $out"
[ "$(count "$out")" -ge "$ordered" ] || fail "either found fewer than ordered-with"
err=$("$CLI" search --related 1234 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] || fail "bad item number exited $rc"
printf '%s\n' "$err" | grep -q '^kestrava-cli: Missing or invalid item number.' || fail "bad number: $err"
err=$("$CLI" search --related 99999 2>&1 >/dev/null)
[ "$err" = 'kestrava-cli: Sorry, "99999" is not a valid item number.' ] || fail "unknown number: $err"

out=$("$CLI" search --category 'New Products' --sub Biology Chemistry) || fail "category exited $?"
[ "$(first "$out")" = "New: Biology, Chemistry" ] || fail "category: $out"
err=$("$CLI" search --category 'New Products' 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && printf '%s\n' "$err" | grep -q '^kestrava-cli: You have not selected any sub-categories' ||
    fail "no sub-category ($rc): $err"
"$CLI" search --category 'New Products' --sub 'No Such' >/dev/null 2>&1 && fail "unknown sub accepted"

# The kind of search is its option's, wherever it stands; two kinds, or an
# option of another kind, is a usage error.
out=$("$CLI" search --json --category N Biology --sub Chemistry) || fail "--sub after a sub-category"
printf '%s\n' "$out" | grep -q '^{"description": "New: Biology, Chemistry"' || fail "--sub after: $out"
for call in "--index 'Abiotic Factors: Dissolved Gases' --pages 14" "--pages 14 --no-similar" \
            "--category N Biology --kind index" "beaker --sub" "--related 16060 --descriptions-only"; do
    eval "set -- $call"
    "$CLI" search "$@" >/dev/null 2>&1; rc=$?
    [ $rc -eq 2 ] || fail "search $call exited $rc, not 2"
done
"$CLI" search >/dev/null 2>&1; [ $? -eq 2 ] || fail "no arguments is not a usage error"
exit 0
