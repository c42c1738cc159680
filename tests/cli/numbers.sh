#!/bin/sh
# Every number on kestrava-cli's command line is a whole number alone: a
# sign, a blank, anything after the digits, an empty value or a value out
# of range is refused with the command's usage error (exit 2) or its
# refused-input message (exit 1), and nothing is written.
set -u
. "$(dirname "$0")/lib/setup.sh"

printf '30000-00\t2\n' > "$TMP/live.txt"
width="Usage: kestrava-cli render-entry TARGET --width W -o entry.png (W from 100 to 4000)"

# drawing^exit^first line of stdout and stderr^call
while IFS='^' read -r draws want_rc want_line call; do
    [ "$draws" = 0 ] || [ "$drawing" = 1 ] || continue
    eval "set -- $call"
    out=$("$CLI" "$@" 2>&1); rc=$?
    line=$(printf '%s\n' "$out" | head -n 1)
    [ $rc -eq "$want_rc" ] || fail "$call exited $rc, not $want_rc: $line"
    [ "$line" = "$want_line" ] || fail "$call: first line '$line', not '$want_line'"
    [ -z "$(ls "$TMP" | grep '^out')" ] || fail "$call wrote $(ls "$TMP")"
done <<TABLE
1^0^$TMP/ok.png: 400 x 508^render-entry :1 --width 400 -o "$TMP/ok.png"
1^2^$width^render-entry :1 --width 400x -o "$TMP/out.png"
1^2^$width^render-entry :1 --width +400 -o "$TMP/out.png"
1^2^$width^render-entry :1 --width " 400" -o "$TMP/out.png"
1^2^$width^render-entry :1 --width "400 " -o "$TMP/out.png"
1^2^$width^render-entry :1 --width "" -o "$TMP/out.png"
1^2^$width^render-entry :1 --width 0x190 -o "$TMP/out.png"
1^2^$width^render-entry :1 --width 99 -o "$TMP/out.png"
1^2^$width^render-entry :1 --width 4001 -o "$TMP/out.png"
1^2^$width^render-entry :1 --width 4294967696 -o "$TMP/out.png"
0^0^Page: 14 through 17^search --pages 14 17
0^1^kestrava-cli: Please enter an integer.^search --pages +14
0^1^kestrava-cli: Please enter an integer.^search --pages " 14"
0^1^kestrava-cli: Please enter an integer.^search --pages 14x
0^1^kestrava-cli: Please enter an integer.^search --pages ""
0^1^kestrava-cli: Please enter an integer.^search --pages 14 ""
0^1^kestrava-cli: Please enter an integer.^search --pages 14 +17
0^1^kestrava-cli: Please enter an integer.^search --pages -- -14
0^1^kestrava-cli: Please enter an integer.^search --pages 4294967310
0^1^kestrava-cli: Please enter an integer between 1 and 1087.^search --pages 0
0^1^kestrava-cli: Please enter an integer between 14 and 1087.^search --pages 14 1088
0^2^kestrava-cli: not a delivery choice:  3/15/2027^add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/out.qlm" --delivery " 3/15/2027"
0^2^kestrava-cli: not a delivery choice: +3/15/2027^add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/out.qlm" --delivery +3/15/2027
0^2^kestrava-cli: not a delivery choice: 3/ 5/2027^add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/out.qlm" --delivery "3/ 5/2027"
0^2^kestrava-cli: not a delivery choice: 3/15/2027x^add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/out.qlm" --delivery 3/15/2027x
0^2^kestrava-cli: not a delivery choice: 3/15/27^add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/out.qlm" --delivery 3/15/27
0^2^kestrava-cli: not a delivery choice: 003/15/2027^add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/out.qlm" --delivery 003/15/2027
0^2^kestrava-cli: not a delivery choice: 13/01/2027^add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/out.qlm" --delivery 13/01/2027
0^2^kestrava-cli: not a delivery choice: 02/29/2027^add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/out.qlm" --delivery 02/29/2027
0^2^kestrava-cli: not a delivery choice: 1/1/2048^add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/out.qlm" --delivery 1/1/2048
0^2^kestrava-cli: not a delivery choice: ^add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/out.qlm" --delivery ""
0^1^kestrava-cli: " 16060" is not an item number (99999, 9999999 or 99999-99)^item " 16060"
0^1^kestrava-cli: no catalog entry for 226x^entry 226x
0^1^kestrava-cli: no catalog entry for :+1^entry :+1
TABLE

# The dates that are dates are taken (the year's last day, a leap day, one digit).
for date in 12/31/2047 02/29/2028 3/5/2027; do
    "$CLI" add "$FIX/v2001.qlm" "$TMP/live.txt" -o "$TMP/d.qlm" --delivery "$date" 2>/dev/null ||
        fail "--delivery $date refused"
done
"$CLI" export "$TMP/d.qlm" --format csv | grep -q ',30000-00,.*,2027-03-05,' || fail "3/5/2027 not kept"
echo "ok"
