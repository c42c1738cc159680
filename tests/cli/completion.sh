#!/bin/sh
# The bash completion offers every command kestrava-cli --help lists and,
# for each, every long option that command's --help lists, so the two cannot
# drift apart. Usage: completion.sh [kestrava-cli]
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
COMPLETION=$(cd "$(dirname "$0")/../../packaging" && pwd)/kestrava-cli.bash-completion
command -v bash >/dev/null || { echo "SKIP: no bash"; exit 77; }
CLI="$CLI" COMPLETION="$COMPLETION" bash <<'SCRIPT'
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
# The two helpers of the bash-completion package the script relies on.
_init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; prev=${COMP_WORDS[COMP_CWORD-1]}; words=("${COMP_WORDS[@]}"); cword=$COMP_CWORD; }
_filedir() { :; }
complete() { :; }
. "$COMPLETION"
offers() { # offers WORD... : the completions for the command line WORD...
    COMP_WORDS=(kestrava-cli "$@"); COMP_CWORD=$#; COMPREPLY=()
    _kestrava_cli; printf '%s\n' "${COMPREPLY[@]}"
}
commands=$("$CLI" --help | sed -n 's/^  \([a-z][a-z-]*\)\( .*\)\{0,1\}$/\1/p')
[ -n "$commands" ] || fail "no commands in --help"
for c in $commands; do
    offers "" | grep -qxF "$c" || fail "command $c is not completed"
    for o in $("$CLI" "$c" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        [ "$o" = --help ] && continue
        offers "$c" -- | grep -qxF -- "$o" || fail "$c: option $o is not completed"
    done
done
SCRIPT
