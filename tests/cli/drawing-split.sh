#!/bin/sh
# kestrava-cli and its drawing program: kestrava-cli links no Qt library
# (directly or through another); --help lists the commands that draw in
# every build; in a build without Qt they exit 5 and say so, and in a build
# with it a kestrava-cli whose drawing program is missing does the same
# while the other commands still work.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
drawing=${KV_DRAWING:-1}
tmp=${KV_TEST_TMP:-$(mktemp -d)}
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$tmp" && mkdir -p "$tmp" || fail "no scratch folder"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp"

command -v ldd >/dev/null || fail "ldd is missing"
libs=$(ldd "$CLI" 2>&1) || fail "ldd $CLI: $libs"
printf '%s\n' "$libs" | grep -i 'libQt' && fail "kestrava-cli links Qt"

help=$("$CLI" --help) || fail "--help exited $?"
# After the others, in every build, whatever order the programs were linked in.
listed=$(printf '%s\n' "$help" | sed -n 's/^  \([a-z][a-z-]*\)\( .*\)\{0,1\}$/\1/p' |
         tail -n 4 | tr '\n' ' ')
[ "$listed" = "print print-search print-entry render-entry " ] ||
    fail "--help does not end with the commands that draw: $listed"

# no_drawing WHY KESTRAVA-CLI: each drawing command exits 5 with its reason
# and writes nothing.
no_drawing() {
    why=$1 cli=$2
    while read -r cmd args; do
        eval "set -- $args"
        out=$("$cli" "$cmd" "$@" 2>&1); rc=$?
        [ $rc -eq 5 ] || fail "$cmd without drawing exited $rc: $out"
        printf '%s\n' "$out" | grep -q "^kestrava-cli $cmd: drawing is not available: $why" ||
            fail "$cmd without drawing says: $out"
    done <<CALLS
print x.qlm -o "$tmp/out.pdf"
print-search beaker -o "$tmp/out.pdf"
print-entry :0 -o "$tmp/out.pdf"
render-entry :0 --width 400 -o "$tmp/out.png"
CALLS
    [ -z "$(ls "$tmp" | grep '^out')" ] || fail "a file was written: $(ls "$tmp")"
}

if [ "$drawing" = 0 ]; then
    no_drawing "this kestrava-cli was built without Qt" "$CLI"
else
    # A copy of the program without the libexec folder beside it.
    mkdir -p "$tmp/bin" && { ln "$CLI" "$tmp/bin/kestrava-cli" 2>/dev/null ||
                            cp "$CLI" "$tmp/bin/kestrava-cli"; } || fail "copy"
    out=$("$tmp/bin/kestrava-cli" item 16060-00 2>&1) || fail "item without the drawing program: $out"
    no_drawing ".*/libexec/kestrava/kestrava-cli-draw cannot be run" "$tmp/bin/kestrava-cli"
fi
echo "ok"
