#!/bin/sh
# The messages of kestrava-cli's commands, the window's message boxes among
# them, all begin "kestrava-cli: " and are UTF-8, a path or query that was
# typed included; print opens an order file as the order commands do, so it
# says the same of it as show.
set -u
. "$(dirname "$0")/lib/setup.sh"
export HOME="$TMP/home"
unset XDG_CONFIG_HOME XDG_CONFIG_DIRS

printf '16060 1\n' > "$TMP/list.txt"
latin1=$(printf 'b\351cher or')

# drawing^exit^first line of stderr^call
while IFS='^' read -r draws want_rc want_line call; do
    [ "$draws" = 0 ] || [ "$drawing" = 1 ] || continue
    eval "set -- $call"
    line=$("$CLI" "$@" 2>&1 >/dev/null | head -n 1); rc=$?
    "$CLI" "$@" >/dev/null 2>&1; rc=$?
    [ $rc -eq "$want_rc" ] || fail "$call exited $rc, not $want_rc: $line"
    [ "$line" = "$want_line" ] || fail "$call: first line '$line', not '$want_line'"
done <<TABLE
0^1^kestrava-cli: No items match your search.^search --pages 1
0^1^kestrava-cli: The error:^search 'beaker or'
0^1^kestrava-cli: Sorry, "99999" is not a valid item number.^search --related 99999
0^1^kestrava-cli: Unable to open file "é.qlm".^show é.qlm
0^1^kestrava-cli: Unable to open file "é.qlm".^add é.qlm "$TMP/list.txt" -o "$TMP/out.qlm"
0^3^kestrava-cli: Failed to save document.^reprice "$FIX/v1999.qlm" -o "$TMP/no/such.qlm"
1^1^kestrava-cli: Unable to open file "é.qlm".^print é.qlm -o "$TMP/out.pdf"
1^1^kestrava-cli: The error:^print-search 'beaker or' -o "$TMP/out.pdf"
TABLE

# A query in another encoding than UTF-8 is quoted as Windows-1252.
"$CLI" search "$latin1" 2>&1 | grep -qF 'bécher or' || fail "the query is not quoted as UTF-8"

# The messages of an order file that are told on opening it, the damage
# report under the window's message included, are the same in every command.
for f in v2001.qlm damaged-line-count.qlm; do
    want=$("$CLI" show "$FIX/$f" 2>&1 >/dev/null)
    got=$("$CLI" add "$FIX/$f" "$TMP/list.txt" -o "$TMP/out.qlm" 2>&1 >/dev/null | grep '^kestrava-cli: ')
    [ "$got" = "$want" ] || fail "add $f says '$got', show '$want'"
done

# Without the catalog files (a copy of the programs alone) print says what
# show says of an order, and nothing of the catalog.
[ "$drawing" = 1 ] || { echo "ok"; exit 0; }
mkdir -p "$TMP/bin" "$TMP/libexec/kestrava" &&
    cp "$CLI" "$TMP/bin/" &&
    cp "$(dirname "$CLI")/../libexec/kestrava/kestrava-cli-draw" "$TMP/libexec/kestrava/" || fail "copy"
for f in v2001.qlm damaged-line-count.qlm; do
    want=$("$TMP/bin/kestrava-cli" show "$FIX/$f" 2>&1 >/dev/null)
    got=$("$TMP/bin/kestrava-cli" print "$FIX/$f" -o "$TMP/out.pdf" 2>&1 >/dev/null)
    [ "$got" = "$want" ] || fail "print $f without the catalog says '$got', show '$want'"
done
echo "ok"
