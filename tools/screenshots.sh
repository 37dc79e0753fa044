#!/usr/bin/env bash
# Makes the README's screenshots again, headless, into docs/screenshots/: the game picker, then every
# game in play (its bot has pressed start and played a few seconds), and rewrites the README's
# "How to play" table from the games' catalogue (minigames --list-games).
# Usage: bash tools/screenshots.sh [path/to/minigames]   (default: the release build)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/desktop/minigames}
[ -x "$bin" ] || { echo "no binary at $bin: build first (cmake --preset release && cmake --build --preset release)"; exit 2; }
out=docs/screenshots
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A fresh coin balance and no ad server, so the pictures do not depend on this machine.
common=(--headless --seed 7 --settings "$scratch/settings" --ad-server http://127.0.0.1:9)

rows=""
"$bin" "${common[@]}" --picker --frames 5 --screenshot "$out/picker.png" 2>/dev/null
while IFS=$'\t' read -r number code name goal controls; do
    "$bin" "${common[@]}" --game "$number" --autoplay --frames 240 --screenshot "$out/$code.png" \
        >/dev/null 2>&1
    rows+="| $number | $name | $goal | $controls | ![$name]($out/$code.png) |"$'\n'
done < <("$bin" --list-games)

table="| # | game | goal | controls | in play |"$'\n'"|---|---|---|---|---|"$'\n'"$rows"
begin='<!-- how-to-play: made by tools/screenshots.sh -->'
end='<!-- /how-to-play -->'
# Everything between the two markers is the table's; the rest of the README stays as it is.
TABLE="$table" BEGIN="$begin" END="$end" awk '
    $0 == ENVIRON["BEGIN"] { print; printf "%s", ENVIRON["TABLE"]; skipping = 1; next }
    $0 == ENVIRON["END"] { skipping = 0 }
    !skipping { print }
' README.md > "$scratch/README.md"
cp "$scratch/README.md" README.md
echo "screenshots in $out, README table updated"
