#!/bin/sh
# The Debian package, built by CPack from the finished build: lintian finds
# no errors (its warnings are printed), the file list holds only the
# installed layout under /usr and no path of the build machine, and the
# control fields name the section, the maintainer and the libraries found by
# dpkg-shlibdeps.
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
build=${KV_BUILD_DIR:?}
tmp=${KV_TEST_TMP:?}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup-deps.sh"
done
rm -rf "$tmp" && mkdir -p "$tmp" || fail "no scratch folder"

(cd "$build" && cpack -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1) || fail "cpack: $(cat "$tmp/cpack.log")"
deb=$(ls "$tmp"/kestrava_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package in $tmp: $(cat "$tmp/cpack.log")"

dpkg-deb -c "$deb" >"$tmp/contents" || fail "dpkg-deb -c"
src=$(cd "$build/.." && pwd)
for path in "$build" "$src" "$tmp"; do
    grep -F -- "$path" "$tmp/contents" && fail "the file list names $path"
done
awk '{ print $6 }' "$tmp/contents" | grep -v '^\./usr/' | grep -vx '\./' | grep -vx '\./usr/' &&
    fail "files outside /usr"
for f in ./usr/bin/kestrava ./usr/bin/kestrava-cli ./usr/libexec/kestrava/kestrava-cli-draw \
         ./usr/bin/kvr-build \
         ./usr/share/kestrava/KVR01TXT.DAT ./usr/share/kestrava/KVR01IMG.DAT \
         ./usr/share/applications/com.calvex.Kestrava.desktop \
         ./usr/share/mime/packages/kestrava.xml ./usr/share/doc/kestrava/copyright \
         ./usr/share/doc/kestrava/changelog.gz ./usr/share/man/man1/kestrava.1.gz; do
    awk '{ print $6 }' "$tmp/contents" | grep -qx -- "$f" || fail "not in the package: $f"
done
# The programs carry no path of the build machine either (stripped of
# their debugging information).
mkdir "$tmp/root" && dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x"
for p in bin/kestrava bin/kestrava-cli libexec/kestrava/kestrava-cli-draw bin/kvr-build; do
    grep -qF -- "$build" "$tmp/root/usr/$p" && fail "$p names the build folder"
done
rm -rf "$tmp/root"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kestrava ] || fail "Package: $(field Package)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
field Maintainer | grep -q '<.*@.*>' || fail "Maintainer: $(field Maintainer)"
for lib in libqt6widgets6 libqt6printsupport6 libc6 qt6-qpa-plugins; do
    field Depends | grep -q "$lib" || fail "Depends lacks $lib: $(field Depends)"
done

lintian --fail-on error --tag-display-limit 0 "$deb" >"$tmp/lintian.txt" 2>&1 ||
    fail "lintian: $(cat "$tmp/lintian.txt")"
[ -s "$tmp/lintian.txt" ] && { echo "lintian:"; cat "$tmp/lintian.txt"; }
echo "ok"
