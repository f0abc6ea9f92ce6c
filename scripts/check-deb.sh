#!/usr/bin/env bash
# Checks a Debian package of the viewer as Debian's own tools do, and starts
# the viewer it holds: desktop-file-validate on its desktop entry, appstreamcli
# on its metainfo, lintian on the package; then the packaged program, unpacked
# into a temporary folder, must start on Qt's offscreen platform and stay up.
# Fails on any error; warnings are printed and pass.
#
#   scripts/check-deb.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "${1:?usage: scripts/check-deb.sh PACKAGE.deb}")
work=$(mktemp -d)
viewer_pid=
cleanup() {
  [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-deb: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/mpcorb-viewer usr/share/applications/mpcorb-viewer.desktop \
    usr/share/metainfo/mpcorb-viewer.metainfo.xml usr/share/doc/mpcorb-viewer/copyright \
    usr/share/icons/hicolor/64x64/apps/mpcorb-viewer.png \
    usr/share/icons/hicolor/scalable/apps/mpcorb-viewer.svg; do
  [ -f "$work/root/$file" ] || fail "the package holds no $file"
done
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' ||
  fail "no dependency on Qt's translations: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
  fail "no dependencies found from the linked libraries: $(dpkg-deb -f "$deb" Depends)"

echo "== desktop-file-validate"
desktop-file-validate "$work/root/usr/share/applications/mpcorb-viewer.desktop"

# appstreamcli fails on warnings too; only errors fail here.
echo "== appstreamcli validate --no-net"
status=0
appstreamcli validate --no-net "$work/root/usr/share/metainfo/mpcorb-viewer.metainfo.xml" \
  >"$work/appstream.txt" 2>&1 || status=$?
cat "$work/appstream.txt"
if grep -q '^E:' "$work/appstream.txt" || { [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; }; then
  fail "appstreamcli found errors in the metainfo"
fi

echo "== lintian"
status=0
lintian --fail-on error --display-info "$deb" >"$work/lintian.txt" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.txt" || true
[ "$status" -eq 0 ] || fail "lintian found errors"

echo "== the packaged viewer, offscreen"
QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/mpcorb-viewer" >"$work/viewer.log" 2>&1 &
viewer_pid=$!
sleep 3
if ! kill -0 "$viewer_pid" 2>/dev/null; then
  cat "$work/viewer.log" >&2
  viewer_pid=
  fail "the packaged viewer did not stay up"
fi
kill "$viewer_pid"
wait "$viewer_pid" 2>/dev/null || true
viewer_pid=
echo "check-deb: $(basename "$deb") passes desktop-file-validate, appstreamcli and lintian;" \
  "the viewer starts"
