#!/usr/bin/env bash
# Starts Kestrava from the build folder with the bundled catalog beside it.
set -euo pipefail
build=${1:-build}
if [ -x "$build/bin/kestrava" ]; then
    exec "$build/bin/kestrava" "${@:2}"
fi
echo "Kestrava's window is not part of this build yet. Built so far in $build/bin:"
for f in "$build"/bin/*; do
    [ -x "$f" ] && echo "  $(basename "$f")"
done
