#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed binary from there, away from the
# build folder: the binary, the assets, the menu entry and the icon are in place, and the assets are
# read from the prefix (an image taken out of the installed tree is missed).
set -euo pipefail
build=$1
shift
emulator=("$@") # the cross-compiling emulator and its arguments, if any
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/minigames share/minigames/assets/fonts/UVNBanhMi.TTF share/minigames/assets/h4/bg0.png \
            share/applications/minigames.desktop share/icons/hicolor/scalable/apps/minigames.svg; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx "Exec=$prefix/bin/minigames" "$prefix/share/applications/minigames.desktop" ||
    { echo "the menu entry does not run the installed binary"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/minigames.desktop"
fi

run() {
    (cd / && "${emulator[@]}" "$prefix/bin/minigames" --headless --game 8 --frames 3 --settings "$prefix/settings" \
        --ad-server http://127.0.0.1:9 --dump-tree "$prefix/tree.json" 2>"$prefix/stderr")
}
run || { echo "the installed binary failed:"; cat "$prefix/stderr"; exit 1; }
grep -q '"H4_MainGameView"' "$prefix/tree.json" || { echo "no game 8 in the installed run"; exit 1; }
if grep -q "image not found" "$prefix/stderr"; then
    echo "the installed run misses images:"; cat "$prefix/stderr"; exit 1
fi

rm "$prefix/share/minigames/assets/h4/bg0.png"
run
grep -q "image not found: h4/bg0.png" "$prefix/stderr" ||
    { echo "the installed binary did not read the installed assets"; cat "$prefix/stderr"; exit 1; }
echo "installed tree runs from $prefix"
