#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks what it carries:
# the program and its command line with its manual page, its launcher, icon
# and metadata where the desktop looks for them (the metadata validated as
# installed, with its launcher beside it), and dependencies on the Qt
# runtime, the SVG plugins, Qt's Wayland platform, the fonts and Qt's own
# translations, and the recommendation of the desktop portal; and that it
# carries the very binaries that `cmake --install --strip` installs.
# Usage: check_package.sh CPACK CMAKE BUILD_DIR APP_ID PLUGIN_DIR
set -euo pipefail
cpack=$1 cmake=$2 build=$3 id=$4 plugins=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
debs=("$work"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "expected one package, got: ${debs[*]}"; exit 1; }
deb=${debs[0]}

failed=0
fail() { echo "FAIL: $*"; failed=1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libqt6svg6 qt6-wayland fonts-liberation2 \
    fonts-noto-cjk qt6-translations-l10n; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "no dependency on $needed"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
grep -qE "(^|, )xdg-desktop-portal( |,|$)" <<<"$recommends" ||
    fail "no recommendation of xdg-desktop-portal"

root=$work/root
dpkg-deb -x "$deb" "$root"
for path in usr/bin/shades usr/bin/shades-palette usr/share/man/man1/shades-palette.1.gz \
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "usr/$plugins/wayland-decoration-client/libshades_title_bar.so"; do
    [[ -f $root/$path ]] || fail "the package lacks /$path"
done
for program in shades shades-palette; do
    [[ -x $root/usr/bin/$program ]] || fail "/usr/bin/$program is not executable"
done

# The command line runs from the package, stripped, without Qt; its manual
# page reads as man shows it.
if [[ -x $root/usr/bin/shades-palette ]]; then
    "$root/usr/bin/shades-palette" --version | grep -q '^shades-palette ' ||
        fail "the packaged shades-palette does not run"
    ! ldd "$root/usr/bin/shades-palette" | grep -qi qt || fail "the packaged shades-palette links Qt"
fi
if [[ -f $root/usr/share/man/man1/shades-palette.1.gz ]]; then
    MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$root/usr/share/man/man1/shades-palette.1.gz" \
        >"$work/man.out" 2>"$work/man.err" || fail "man could not show the manual page"
    grep -q '^用法' "$work/man.out" || fail "the manual page does not read: $(head -n 5 "$work/man.out")"
    [[ ! -s $work/man.err ]] || fail "man warns about the manual page: $(head -n 3 "$work/man.err")"
fi

# The install step installs from the same build folder.
installed=$work/installed
"$cmake" --install "$build" --prefix "$installed" --strip >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }
for path in bin/shades bin/shades-palette share/man/man1/shades-palette.1.gz \
    "$plugins/wayland-decoration-client/libshades_title_bar.so"; do
    cmp -s "$root/usr/$path" "$installed/$path" ||
        fail "/usr/$path in the package differs from what cmake --install installs"
done

launcher=$root/usr/share/applications/$id.desktop
if [[ -f $launcher ]]; then
    grep -qx 'Exec=shades' "$launcher" || fail "the launcher does not start shades"
    grep -qx 'Exec=shades --pick' "$launcher" || fail "the launcher offers no pick from the screen"
    icon=$(sed -n 's/^Icon=//p' "$launcher")
    [[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] ||
        fail "the launcher's icon $icon is not in the package"
fi
appstreamcli validate-tree --no-net "$root" || fail "the installed metadata does not validate"

exit $failed
