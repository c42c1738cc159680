#!/bin/sh
# kestrava-cli's option layer, the same for every command: --help, an
# option's value after "=", an unknown option, a missing argument, each
# against its exit code and the first line it prints; then --version and
# the exit code of an output that cannot be written.
set -u
. "$(dirname "$0")/lib/setup.sh"


# check EXPECTED-EXIT EXPECTED-FIRST-LINE COMMAND... (first line of stdout+stderr)
check() {
    want_rc=$1; want_line=$2; shift 2
    out=$("$CLI" "$@" 2>&1); rc=$?
    line=$(printf '%s\n' "$out" | head -n 1 | tr -d '\r')
    [ $rc -eq "$want_rc" ] || fail "$* exited $rc, not $want_rc: $line"
    [ "$line" = "$want_line" ] || fail "$*: first line '$line', not '$want_line'"
}

# command^usage line^a call with --opt=value that works^its first line
while IFS='^' read -r cmd usage call first; do
    check 0 "Usage: kestrava-cli $usage" "$cmd" --help
    check 0 "Usage: kestrava-cli $usage" "$cmd" -h
    check 2 "kestrava-cli $cmd: unknown option '--bogus'" "$cmd" --bogus
    # Without Qt the commands that draw still have their options and help.
    case $cmd in print*|render-entry) [ "$drawing" = 1 ] || continue ;; esac
    if [ "$cmd" = info ]; then
        check 2 "Usage: kestrava-cli info" info extra
    else
        "$CLI" "$cmd" >/dev/null 2>&1; [ $? -eq 2 ] || fail "$cmd without arguments is not a usage error"
    fi
    if [ -n "$call" ]; then
        eval "set -- $call"
        check 0 "$first" "$cmd" "$@"
    fi
done <<TABLE
info^info^^
item^item NUMBER^^
entry^entry TARGET^^
search^search QUERY [--descriptions-only] [--no-similar] | --index ENTRY... | --related ITEM [--kind index|ordered|either] | --pages FIRST [LAST] | --category NAME --sub NAME...^--related=16060-00 --kind=index^In index with 16060-00 - Safety Glasses, Student Size
show^show FILE [--show-card]^-- "$FIX/v2001-vexa.qlm"^Order file $FIX/v2001-vexa.qlm (QUELM+v2001)
export^export FILE --format csv|json [--show-card]^"$FIX/v2001-vexa.qlm" --format=csv^po_number,ship_school,ship_teacher,ship_street1,ship_street2,ship_street3,ship_city,ship_state,ship_zip,ship_phone,bill_school,bill_street1,bill_street2,bill_street3,bill_city,bill_state,bill_zip,card_type,card_number,card_expires,card_name,tax_rate,subtotal,tax,total,usage_code,line,item_number,description,quantity,units,unit_price,extended_price,delivery,note
merge^merge FILE OTHER -o OUT^"$FIX/v2001-card.qlm" "$FIX/v2001-vexa.qlm" --output="$TMP/m.qlm"^
print^print FILE -o OUT.pdf [--page-size letter|legal|a4]^"$FIX/v2001-card.qlm" --output="$TMP/p.pdf" --page-size=a4^$TMP/p.pdf: 2 pages
print-search^print-search QUERY -o OUT.pdf [--descriptions-only] [--no-similar] [--page-size letter|legal|a4|a5]^beaker --output="$TMP/s.pdf" --no-similar^$TMP/s.pdf: 4 pages
print-entry^print-entry TARGET... -o OUT.pdf [--page-size letter|legal|a4|a5]^:1 --output="$TMP/e.pdf" --page-size=a5^$TMP/e.pdf: 1 page
render-entry^render-entry TARGET --width W -o entry.png^:1 --width=400 --output="$TMP/e.png"^$TMP/e.png: 400 x 508
TABLE

# After "--" every argument is an argument, even one that reads as an option
# of the command: what it names is looked for (drawing^exit^first line^call).
while IFS='^' read -r draws want_rc first call; do
    [ "$draws" = 0 ] || [ "$drawing" = 1 ] || continue
    eval "set -- $call"
    check "$want_rc" "$first" "$@"
done <<TABLE
0^1^kestrava-cli: Unable to open file "--show-card".^show -- --show-card
0^1^kestrava-cli: "--json" is not an item number (99999, 9999999 or 99999-99)^item -- --json
0^1^kestrava-cli: Unable to open file "--no-add-up".^add -o "$TMP/a.qlm" -- "$FIX/v2001.qlm" --no-add-up
0^1^kestrava-cli: The error:^search -- --pages 14
0^1^kestrava-cli: The error:^search --json beaker -- --json
1^1^kestrava-cli: Unable to open file "-x.qlm".^print -o "$TMP/x.pdf" -- -x.qlm
1^1^kestrava-cli: no catalog entry for -q^print-entry -o "$TMP/x.pdf" -- -q
1^1^kestrava-cli: no catalog entry for -x^render-entry --width 400 -o "$TMP/x.png" -- -x
TABLE
[ -z "$(ls "$TMP" | grep '^x\.')" ] || fail "a file was written: $(ls "$TMP")"

check 2 "kestrava-cli export: option '--format' needs a value" export "$FIX/v2001.qlm" --format
check 2 "kestrava-cli show: option '--show-card' takes no value" show "$FIX/v2001.qlm" --show-card=yes

out=$("$CLI" --version) || fail "--version exited $?"
printf '%s\n' "$out" | head -n 1 | grep -q '^kestrava-cli [0-9]' || fail "--version: $out"
printf '%s\n' "$out" | grep -q '^Catalog stamp: ' || fail "--version has no stamp: $out"

"$CLI" merge "$FIX/v2001-card.qlm" "$FIX/v2001-vexa.qlm" -o "$TMP/no/such/folder.qlm" 2>/dev/null
[ $? -eq 3 ] || fail "an unwritable merge output does not exit 3"
echo "ok"
