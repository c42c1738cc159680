#!/bin/sh
# kestrava-cli render-entry: a PNG of the welcome entry at the asked width.
set -u
CLI=${KESTRAVA_CLI:-${1:?path to kestrava-cli}}
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "${KV_DRAWING:-1}" = 1 ] || { echo "SKIP: built without the Qt parts"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$("$CLI" render-entry :0 --width 640 -o "$dir/welcome.png" 2>&1); rc=$?
if [ $rc -eq 1 ] && printf '%s' "$out" | grep -q 'KVR01TXT.DAT'; then
    echo "SKIP: no bundled catalog beside kestrava-cli"; exit 77
fi
[ $rc -eq 0 ] || fail "render-entry exited $rc: $out"
python3 - "$dir/welcome.png" <<'PY' || fail "not a 640-wide PNG with a picture in it"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
width, height = struct.unpack(">II", data[16:24])
assert width == 640 and height > 200, (width, height)
# Gather the image data and look for many colours: text alone is a few
# greys, the picture brings the rest.
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
assert len(set(raw[i:i + 3] for i in range(0, min(len(raw), 400000), 3))) > 200
PY
"$CLI" render-entry :0 --width 50 -o "$dir/x.png" >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "width 50 exited $rc"
echo PASS
