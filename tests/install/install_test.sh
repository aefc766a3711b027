#!/usr/bin/env bash
# install_test.sh SOURCE_DIR BUILD_DIR: installs the build into a temporary prefix, hides the
# source and build trees (in a private mount namespace, where one can be made) and starts every
# program from the prefix (--version, a script of the installed example fixture, the moderator's
# first frame); validates the desktop entry and the metainfo; makes the Debian package.
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" --strip >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }

app_id=org.jovanta.moderator
for file in bin/jovanta-moderator bin/jovanta-rehearsal bin/jovanta-cli \
  share/jovanta/fixtures/demo.json share/jovanta/fixtures/example.json \
  share/jovanta/fixtures/fixture.schema.json share/doc/jovanta/fixtures.md \
  share/applications/$app_id.desktop \
  share/metainfo/$app_id.metainfo.xml share/icons/hicolor/scalable/apps/$app_id.svg \
  share/icons/hicolor/48x48/apps/$app_id.png share/icons/hicolor/256x256/apps/$app_id.png; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for program in "$prefix"/bin/*; do
  if grep -q -a -F -e "$source_dir" -e "$build_dir" "$program"; then
    fail "$(basename "$program") names a path of the source or build tree"
  fi
done

# The programs run with the trees gone: an empty file system is mounted over each.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
hidden=()
if unshare -rm true 2>/dev/null; then
  # The build tree first: it may lie inside the source tree.
  hidden=(unshare -rm sh -c 'mount -t tmpfs none "$0" && mount -t tmpfs none "$1" && shift &&
    exec "$@"' "$build_dir" "$source_dir")
else
  echo "install test: no private mount namespace here; the programs run with the trees in place"
fi
run() { "${hidden[@]}" "$@"; }

for program in jovanta-moderator jovanta-rehearsal jovanta-cli; do
  run "$prefix/bin/$program" --version >"$work/out" 2>&1 || { cat "$work/out"; fail "$program --version"; }
  grep -q "^$program v" "$work/out" || { cat "$work/out"; fail "$program --version printed no version"; }
done
run "$prefix/bin/jovanta-cli" script --fixture "$prefix/share/jovanta/fixtures/example.json" \
  --format json >"$work/script.json" 2>"$work/out" || { cat "$work/out"; fail "jovanta-cli script"; }
grep -q '"contents"' "$work/script.json" || fail "jovanta-cli script wrote no contents"
# The first frame, with the stand-in server on the built-in demo fixture in the same process.
run "$prefix/bin/jovanta-moderator" --rehearsal --exit-after-first-frame >"$work/out" 2>&1 ||
  { cat "$work/out"; fail "jovanta-moderator did not draw its first frame from the prefix"; }
grep -q '^first frame' "$work/out" || { cat "$work/out"; fail "no first frame"; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop entry"
else
  echo "install test: desktop-file-validate not installed, desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" ||
    fail "metainfo"
else
  echo "install test: appstreamcli not installed, metainfo not validated"
fi

if command -v dpkg-shlibdeps >/dev/null && [ -f "$build_dir/CPackConfig.cmake" ]; then
  cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
  deb=$(ls "$work"/package/*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  for needed in "qt6-base-abi (=" "libqt6quick6 (<<" libqt6core6 libvlc5; do
    [[ "$depends" == *"$needed"* ]] || fail "the package's Depends lack $needed: $depends"
  done
  contents=$(dpkg-deb -c "$deb")
  for file in ./usr/bin/jovanta-moderator ./usr/share/applications/$app_id.desktop \
    ./usr/share/icons/hicolor/scalable/apps/$app_id.svg; do
    [[ "$contents" == *" $file"* ]] || fail "the package lacks $file"
  done
else
  echo "install test: dpkg-shlibdeps not installed, no Debian package made"
fi
echo "install test: installed, started from $prefix and packaged"
