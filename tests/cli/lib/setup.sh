# Sourced by the test scripts of tests/cli: the program under test ($CLI),
# the order fixtures ($FIX), a scratch folder removed on exit ($TMP), fail(),
# whether the commands that draw are built ($drawing), and the skip (exit
# 77) of a program built without the bundled catalog.
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
FIX=$(cd "$(dirname "$0")/../fixtures/orders" && pwd)
TMP=$(mktemp -d); trap 'rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$TMP"
drawing=${KV_DRAWING:-1}
"$CLI" item 16060-00 >/dev/null 2>&1
if [ $? -eq 4 ]; then echo "SKIP: kestrava-cli has no bundled catalog"; exit 77; fi
