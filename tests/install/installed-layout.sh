#!/bin/sh
# `cmake --install` into a scratch DESTDIR, then what the desktop reads of it:
# the menu entry, the metainfo, the order-file type (by name and by its
# signature alone), the manual pages, and the installed programs finding
# their catalog from the moved prefix without writing into it.
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
build=${KV_BUILD_DIR:?}
fixtures=${KV_FIXTURES:?}
tmp=${KV_TEST_TMP:?}
for tool in desktop-file-validate update-desktop-database appstreamcli xmllint \
            update-mime-database gio man; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup-deps.sh"
done
rm -rf "$tmp" && mkdir -p "$tmp/home" "$tmp/config" || fail "no scratch folder"
# Nothing of this machine's user settings or desktop is used.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/home/data"
unset XDG_CONFIG_DIRS

DESTDIR="$tmp/dest" cmake --install "$build" --prefix /opt/kestrava >"$tmp/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$tmp/install.log")"
prefix="$tmp/dest/opt/kestrava"
share="$prefix/share"
app=com.calvex.Kestrava
type=application/x-kestrava-order

for f in bin/kestrava bin/kestrava-cli libexec/kestrava/kestrava-cli-draw bin/kvr-build \
         share/kestrava/KVR01TXT.DAT share/kestrava/KVR01IMG.DAT \
         share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
         share/mime/packages/kestrava.xml share/bash-completion/completions/kestrava-cli \
         share/icons/hicolor/scalable/apps/$app.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-kestrava-order.svg \
         share/man/man1/kestrava.1.gz share/man/man1/kestrava-cli.1.gz \
         share/man/man1/kvr-build.1.gz share/doc/kestrava/copyright; do
    [ -s "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256; do
    for f in apps/$app.png mimetypes/application-x-kestrava-order.png; do
        png="$share/icons/hicolor/${size}x$size/$f"
        # Bytes 16..23 of a PNG are its width and height, big-endian.
        got=$(od -An -tu4 --endian=big -j16 -N8 "$png" 2>/dev/null | tr -s ' ')
        [ "$got" = " $size $size" ] || fail "$png is not $size x $size ($got)"
    done
done

out=$(desktop-file-validate "$share/applications/$app.desktop" 2>&1) || fail "desktop file: $out"
grep -qx 'Exec=kestrava %F' "$share/applications/$app.desktop" || fail "Exec line"
grep -qx "MimeType=$type;" "$share/applications/$app.desktop" || fail "MimeType line"
out=$(appstreamcli validate --no-net "$share/metainfo/$app.metainfo.xml" 2>&1) || fail "metainfo: $out"
out=$(xmllint --noout "$share/mime/packages/kestrava.xml" 2>&1) || fail "MIME package: $out"

# The type database of a copy: this machine's types, then ours.
mkdir -p "$tmp/data" && cp -r "$share/mime" "$share/applications" "$tmp/data/" || fail "copy"
out=$(update-mime-database "$tmp/data/mime" 2>&1) || fail "update-mime-database: $out"
export XDG_DATA_DIRS="$tmp/data:/usr/share"
typeof() { gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/^ *standard::content-type: //p'; }

# A freshly saved order (merge writes the current version), by name and by content.
"$prefix/bin/kestrava-cli" merge "$fixtures/v2001-vexa.qlm" "$fixtures/v2001-card.qlm" \
    -o "$tmp/saved.qlm" >/dev/null 2>&1 || fail "kestrava-cli merge could not save an order"
[ "$(typeof "$tmp/saved.qlm")" = $type ] || fail "saved.qlm is $(typeof "$tmp/saved.qlm")"
cp "$tmp/saved.qlm" "$tmp/saved-order.dat"
[ "$(typeof "$tmp/saved-order.dat")" = $type ] || fail "by content: $(typeof "$tmp/saved-order.dat")"
# Every edition's signature, and a signature no edition wrote.
for f in v1-00 v2-00 v1999 v1999-vexa v2000 v2000-vexa v2001 v2001-vexa; do
    cp "$fixtures/$f.qlm" "$tmp/$f.dat"
    [ "$(typeof "$tmp/$f.dat")" = $type ] || fail "$f by content is $(typeof "$tmp/$f.dat")"
done
cp "$fixtures/damaged-signature.qlm" "$tmp/other.dat"
[ "$(typeof "$tmp/other.dat")" != $type ] || fail "QUELM v3000 taken for an order"
# The menu entry handles the type (TryExec finds the program on PATH).
update-desktop-database "$tmp/data/applications" || fail "update-desktop-database"
grep -q "^$type=$app.desktop" "$tmp/data/applications/mimeinfo.cache" || fail "mimeinfo.cache"
handlers=$(PATH="$prefix/bin:$PATH" gio mime $type 2>&1)
printf '%s\n' "$handlers" | grep -q "$app.desktop" || fail "no program for $type: $handlers"

for page in kestrava kestrava-cli kvr-build; do
    out=$(MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >"$tmp/$page.txt") ||
        fail "man $page: $out"
    [ -z "$out" ] || fail "man $page warns: $out"
    grep -q "^NAME" "$tmp/$page.txt" || fail "man $page has no NAME section"
done
out=$(bash -c ". '$share/bash-completion/completions/kestrava-cli' && complete -p kestrava-cli" 2>&1) ||
    fail "completion: $out"

# The moved prefix finds its catalog; running writes nothing under it.
touch "$tmp/stamp" && sleep 1
out=$("$prefix/bin/kestrava-cli" info 2>&1) || fail "installed info exited $?: $out"
printf '%s\n' "$out" | grep -q "not found" && fail "installed info misses a data file: $out"
printf '%s\n' "$out" | grep -q "^Pictures: *[1-9]" || fail "installed info: $out"
out=$("$prefix/bin/kestrava-cli" item 16060-00 2>&1) || fail "installed item exited $?: $out"
printf '%s\n' "$out" | grep -q "^Item: *16060-00" || fail "installed item: $out"
# A command that draws, through the drawing program in libexec, finding the
# catalog text file from the moved prefix as kestrava-cli does.
mkdir -m 700 "$tmp/runtime" || fail "no runtime folder"
out=$(env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$tmp/runtime" \
      "$prefix/bin/kestrava-cli" print-entry :0 -o "$tmp/entry.pdf" 2>&1) ||
    fail "installed print-entry exited $?: $out"
[ "$out" = "$tmp/entry.pdf: 1 page" ] || fail "installed print-entry: $out"
out=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/kestrava" -nosplash -quit-after-paint \
      "$tmp/saved.qlm" 2>&1) || fail "installed kestrava exited $?: $out"
printf '%s\n' "$out" | grep -q "Unable to access" && fail "installed kestrava: $out"
grep -qF "$tmp/saved.qlm" "$XDG_CONFIG_HOME/Kestrava/Kestrava.conf" ||
    fail "the recent files are not in \$XDG_CONFIG_HOME/Kestrava/Kestrava.conf"
written=$(find "$tmp/dest" -newer "$tmp/stamp")
[ -z "$written" ] || fail "written under the prefix: $written"
echo "ok"
