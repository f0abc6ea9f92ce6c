#!/usr/bin/env bash
# Checks a Debian package of the viewer as Debian's own tools do, and starts
# the viewer it holds: desktop-file-validate on its desktop entry, appstreamcli
# on its metainfo, lintian on the package; a file manager's MIME database made
# with the package's file types (xdg-mime query filetype) must name the
# catalogues' type for the MPC's file names; then the packaged program,
# unpacked into a temporary folder, must start on Qt's offscreen platform and
# stay up. Fails on any error; warnings are printed and pass.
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
    usr/share/icons/hicolor/scalable/apps/mpcorb-viewer.svg \
    usr/share/mime/packages/mpcorb-viewer.xml; do
  [ -f "$work/root/$file" ] || fail "the package holds no $file"
done
# Without Qt's translations the file dialog speaks English: recommended, not needed.
dpkg-deb -f "$deb" Recommends | grep -q 'qt6-translations-l10n' ||
  fail "Qt's translations are not recommended: $(dpkg-deb -f "$deb" Recommends)"
if dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n'; then
  fail "the package depends on Qt's translations: $(dpkg-deb -f "$deb" Depends)"
fi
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

echo "== xdg-mime query filetype, with the package's file types"
# The package's types on top of the system's, and none of the user's own.
mkdir -p "$work/files" "$work/data-home"
export XDG_DATA_HOME=$work/data-home XDG_DATA_DIRS=$work/root/usr/share:/usr/share
update-mime-database "$work/root/usr/share/mime"
query() { xdg-mime query filetype "$work/files/$1"; }
expect_type() {  # expect_type FILE TYPE
  local found
  found=$(query "$1")
  echo "$1: $found"
  [ "$found" = "$2" ] || fail "xdg-mime names $1 $found, not $2"
}
for name in MPCORB.DAT mpcorb.dat NEA.txt nea.txt Distant.txt distant.txt other.txt; do
  echo "MPCORB header line" >"$work/files/$name"
done
for name in MPCORB.DAT mpcorb.dat; do
  gzip -c "$work/files/$name" >"$work/files/$name.gz"
  expect_type "$name.gz" application/x-mpcorb-gzip
done
for name in MPCORB.DAT mpcorb.dat NEA.txt nea.txt Distant.txt distant.txt; do
  expect_type "$name" text/x-mpcorb
done
expect_type other.txt text/plain
grep -qx 'MimeType=text/x-mpcorb;application/x-mpcorb-gzip;' \
    "$work/root/usr/share/applications/mpcorb-viewer.desktop" ||
  fail "the desktop entry does not open the catalogues' types"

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
  "xdg-mime knows its catalogues; the viewer starts"
