#!/usr/bin/env bash
# cpack makes the Debian package: it depends on the runtime packages the game
# loads (found by dpkg-shlibdeps) and the fonts it opens, holds what an install
# holds, and lintian finds no error and no warning, and every program carries
# Debian's hardening flags.
set -euo pipefail
build=$1
hardened=${2:-yes}  # a release build: the one that carries the hardening flags
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null)
deb=$(ls "$work"/tessaloo_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 \
    libsqlite3-0 libstdc++6 fonts-dejavu-core fonts-noto-color-emoji; do
    grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/tessaloo ./usr/share/tessaloo/LevelString/Level_0.txt \
    ./usr/share/applications/io.tessaloo.Tessaloo.desktop \
    ./usr/share/icons/hicolor/256x256/apps/io.tessaloo.Tessaloo.png \
    ./usr/share/doc/tessaloo/copyright; do
    grep -q " $file\$" <<<"$contents" || { echo "not in the package: $file"; exit 1; }
done
# Its notes (info level) are explained in the README.
lintian --fail-on error,warning "$deb"
[ "$hardened" = yes ] || exit 0
unhardened=$(lintian -I --tags \
    hardening-no-relro,hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-pie "$deb")
[ -z "$unhardened" ] || { echo "built without Debian's hardening flags: $unhardened"; exit 1; }
