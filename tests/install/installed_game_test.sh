#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix away so that
# neither the build tree nor the source folder can be reached through it, and
# plays the tutorial with the installed game from another folder.
set -euo pipefail
build=$1
source=$2
# Debug builds carry the source path in their debug information and asserts.
check_paths=${3:-yes}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
prefix=$work/moved

for file in bin/tessaloo bin/tessaloo-cli bin/tessaloo-levelgen \
    share/tessaloo/LevelString/Level_0.txt share/tessaloo/sounds share/tessaloo/art/animals.atlas share/tessaloo/art/text.glyphs \
    share/applications/io.tessaloo.Tessaloo.desktop \
    share/metainfo/io.tessaloo.Tessaloo.metainfo.xml; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
for size in 16 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/io.tessaloo.Tessaloo.png
    file -b "$icon" | grep -q "PNG image data, $size x $size" ||
        { echo "icon $icon: $(file -b "$icon")"; exit 1; }
done

# No program remembers where it was built from.
if [ "$check_paths" = yes ]; then
    for program in "$prefix"/bin/*; do
        if strings "$program" | grep -F "$source"; then
            echo "$program holds the source path $source"
            exit 1
        fi
    done
fi

mkdir "$work/elsewhere"
cd "$work/elsewhere"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    "$prefix/bin/tessaloo" --data-dir "$work/data" --seed 5 2>&1) || { echo "$out"; exit 1; }
grep -q "Level 0: won" <<<"$out" || { echo "$out"; exit 1; }
if grep "cannot load" <<<"$out"; then exit 1; fi
# The animals come from the installed atlas, not from the font.
if grep "emoji:" "$work/data/tessaloo.log"; then exit 1; fi
"$prefix/bin/tessaloo-levelgen" check >/dev/null

# A copy of the game without its assets says in one line where it looked.
cp "$prefix/bin/tessaloo" "$work/lonely"
status=0
err=$("$work/lonely" --data-dir "$work/data" 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || { echo "exit $status: $err"; exit 1; }
[ "$(wc -l <<<"$err")" -eq 1 ] || { echo "more than one line: $err"; exit 1; }
grep -qF "$work/assets" <<<"$err" || { echo "$err"; exit 1; }
grep -qF -- "--assets-dir" <<<"$err" || { echo "$err"; exit 1; }
echo "installed game played the tutorial from $prefix"
