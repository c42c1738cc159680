#!/bin/sh
# kestrava-cli print, print-search and print-entry: PDF files read back with
# pdftotext and pdfinfo. Usage: print-pdf.sh [path/to/kestrava-cli]
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
FIX=$(cd "$(dirname "$0")/../fixtures/orders" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "${KV_DRAWING:-1}" = 1 ] || { echo "SKIP: built without the Qt parts"; exit 77; }
command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null ||
    { echo "SKIP: poppler-utils not installed"; exit 77; }
export QT_QPA_PLATFORM=offscreen
# The default paper follows the locale; the fixed figures below are Letter's.
export LC_ALL=C
dir=${KV_TEST_TMP:-$(mktemp -d)}
mkdir -p "$dir"

# The order form: first page and one item page, on US Letter unless asked.
out=$("$CLI" print "$FIX/v2001-card.qlm" -o "$dir/order.pdf" 2>&1); rc=$?
if [ $rc -eq 4 ]; then echo "SKIP: kestrava-cli has no bundled catalog"; exit 77; fi
[ $rc -eq 0 ] || fail "print exited $rc: $out"
text=$(pdftotext -layout "$dir/order.pdf" -) || fail "pdftotext cannot read the order"
for want in "PURCHASE ORDER FORM FOR" "BILL TO:" "District 186" "Ms. Rivera" "Page: 2" \
            "CF10002-00" "Hold until further notice" "keep \"cool\", please" "Line items" \
            "Sub-Total:" "37.50" "Tax @ 5.500%:" "2.06" "Total:" "39.56" "46324-XX"; do
    printf '%s' "$text" | grep -qF -- "$want" || fail "order form lacks '$want'"
done
pdfinfo "$dir/order.pdf" | grep -q '^Pages: *2$' || fail "order form is not 2 pages"
pdfinfo "$dir/order.pdf" | grep -q '(letter)' || fail "default page is not Letter"
# Without --page-size the paper is the locale's.
for case in "en_US.UTF-8 letter" "en_CA.UTF-8 letter" "de_DE.UTF-8 A4" "en_GB.UTF-8 A4"; do
    set -- $case
    LC_ALL=$1 "$CLI" print "$FIX/v2001-card.qlm" -o "$dir/locale.pdf" >/dev/null 2>&1 ||
        fail "print under $1"
    pdfinfo "$dir/locale.pdf" | grep -q "($2)" || fail "default page under $1 is not $2"
done
# The form shows the full card number: a new PDF is the owner's alone.
rm -f "$dir/card.pdf"
"$CLI" print "$FIX/v2001-card.qlm" -o "$dir/card.pdf" >/dev/null 2>&1 || fail "print to a new file"
[ "$(stat -c %a "$dir/card.pdf")" = 600 ] || fail "new PDF is mode $(stat -c %a "$dir/card.pdf")"

# Units of 1/1000 inch from the printable area's corner, 0.1 inch a
# character: "Page:" at (W - 1300, 200) of 8000 is at 500.4 points and 36 wide.
pdftotext -bbox -f 1 -l 1 "$dir/order.pdf" - | grep -m1 '>Page:<' |
    sed 's/.*xMin="\([0-9.]*\)" yMin="\([0-9]*\)[^"]*" xMax="\([0-9.]*\)".*/\1 \2 \3/' > "$dir/page-at"
read x y right < "$dir/page-at" || fail "no 'Page:' on page 1"
awk -v x="$x" -v y="$y" -v r="$right" 'BEGIN { exit !(x > 500 && x < 501 && y >= 31 && y <= 33 &&
    r - x > 35.9 && r - x < 36.1) }' || fail "'Page:' at $x,$y to $right points"

"$CLI" print "$FIX/v2001-card.qlm" -o "$dir/a4.pdf" --page-size A4 >/dev/null 2>&1 ||
    fail "print --page-size A4"
pdfinfo "$dir/a4.pdf" | grep -q '(A4)' || fail "--page-size A4 is not A4"

# The first page is drawn at fixed places: A5 is refused for the order form
# (no file written), while the other printouts adapt to it.
rm -f "$dir/a5.pdf"
"$CLI" print "$FIX/v2001-card.qlm" -o "$dir/a5.pdf" --page-size a5 >/dev/null 2>&1
[ $? -eq 2 ] || fail "an order form on A5 is not refused"
[ -e "$dir/a5.pdf" ] && fail "a refused A5 order form left a file behind"
"$CLI" print "$FIX/v2001-card.qlm" -o "$dir/x.pdf" --page-size tabloid >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown page size is not a usage error"
"$CLI" print "$FIX/v2001-card.qlm" >/dev/null 2>&1
[ $? -eq 2 ] || fail "print without -o is not a usage error"
"$CLI" print "$FIX/damaged-line-count.qlm" -o "$dir/x.pdf" >/dev/null 2>&1
[ $? -eq 1 ] || fail "a damaged order file is not refused"
[ -e "$dir/x.pdf" ] && fail "a refused print left a file behind"
"$CLI" print "$FIX/v2001-card.qlm" -o "$dir/no-such-folder/x.pdf" >/dev/null 2>&1
[ $? -eq 3 ] || fail "an unwritable output does not exit 3"

# Search results: the criteria, then the items.
"$CLI" print-search beaker -o "$dir/search.pdf" >/dev/null 2>&1 || fail "print-search beaker"
text=$(pdftotext -layout "$dir/search.pdf" -)
for want in "SEARCH CRITERIA:" "beaker" "Catalog" "Description" "Unit" "Page: 1"; do
    printf '%s' "$text" | grep -qF -- "$want" || fail "search results lack '$want'"
done
"$CLI" search beaker | sed -n 3p | cut -f1 > "$dir/first-item"
printf '%s' "$text" | grep -qF -- "$(cat "$dir/first-item")" || fail "first result item not printed"
"$CLI" print-search beaker -o "$dir/search-a5.pdf" --page-size a5 >/dev/null 2>&1 ||
    fail "print-search on A5"
"$CLI" print-search 'zzqqxx' -o "$dir/none.pdf" >/dev/null 2>&1
[ $? -eq 1 ] || fail "a search without results is not a failure"

# Catalog entries, in the order given, with the footers and no page numbers.
"$CLI" print-entry :0 :0 -o "$dir/entries.pdf" >/dev/null 2>&1 || fail "print-entry :0 :0"
text=$(pdftotext -layout "$dir/entries.pdf" -)
pages=$(pdfinfo "$dir/entries.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" -ge 2 ] || fail "the same entry twice gave $pages page(s)"
footers=$(printf '%s' "$text" | grep -c "prices and specifications subject to change")
[ "$footers" -eq "$pages" ] || fail "$footers footers on $pages pages"
printf '%s' "$text" | grep -qF "Page:" && fail "entry pages carry a page number"
# The content starts a quarter inch inside the printable area: half an inch
# (36 points) from the corner of a page with quarter-inch margins.
first=$("$CLI" entry :0 | sed -n 's/^Title: \([^ ]*\).*/\1/p')
pdftotext -bbox -f 1 -l 1 "$dir/entries.pdf" - | grep -m1 ">$first<" |
    sed 's/.*xMin="\([0-9]*\)[^"]*" yMin="\([0-9]*\).*/\1 \2/' > "$dir/title-at"
read x y < "$dir/title-at" || fail "entry title '$first' not found on page 1"
[ "$x" -ge 35 ] && [ "$x" -le 37 ] && [ "$y" -ge 34 ] && [ "$y" -le 40 ] ||
    fail "entry title at $x,$y points, not at the content origin"
"$CLI" print-entry no-such-target -o "$dir/x.pdf" >/dev/null 2>&1
[ $? -eq 1 ] || fail "an unknown target is not a failure"
echo PASS
