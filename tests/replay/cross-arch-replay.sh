#!/usr/bin/env bash
# cross-arch-replay.sh HOST_BINARY TARGET_BINARY GAME FOLDER
# The game's bot plays a minute with the same seed on each binary, built for two processors, and
# records its input. The two recordings must be the same byte for byte (the bot saw the same world
# and tapped the same points), and each one, played back by the other processor's binary, must end
# in the same tree dump as the run that recorded it.
set -euo pipefail

host=$1
target=$2
game=$3
folder=$4

dead_server=http://127.0.0.1:1 # refused at once: no ad reply
rm -rf "$folder"
mkdir -p "$folder"

for binary in "$host" "$target"; do
    if [ ! -x "$binary" ]; then
        echo "$binary is missing: build the host's release preset and the arm64 preset (tools/arm64.sh does both)" >&2
        exit 1
    fi
done

# run NAME BINARY ARGS...: the binary's run for one side, its output in FOLDER/NAME.*
run() {
    local name=$1 binary=$2
    shift 2
    if ! "$binary" --headless --ad-server "$dead_server" --settings "$folder/$name.settings" \
        --dump-tree "$folder/$name.json" "$@" >"$folder/$name.out" 2>"$folder/$name.err"; then
        echo "game $game, $name: $binary failed" >&2
        cat "$folder/$name.err" >&2
        exit 1
    fi
}

# same FILE1 FILE2 WHAT: fails naming WHAT and showing the first differences unless equal
same() {
    if ! cmp -s "$1" "$2"; then
        echo "game $game: $3; first differences:" >&2
        diff <(tr ',' '\n' <"$1") <(tr ',' '\n' <"$2") | head -n 20 >&2
        exit 1
    fi
}

for side in host target; do
    run "$side-recorded" "${!side}" --game "$game" --autoplay --seed 11 --frames 3600 \
        --record "$folder/$side.recording"
done
if ! grep -q " touch began " "$folder/host.recording"; then
    echo "game $game: the bot's touches were not recorded" >&2
    exit 1
fi
same "$folder/host.recording" "$folder/target.recording" "the bots' recordings differ"

run host-replayed-on-target "$target" --replay "$folder/host.recording"
run target-replayed-on-host "$host" --replay "$folder/target.recording"
same "$folder/host-recorded.json" "$folder/host-replayed-on-target.json" \
    "the host's recording replays on the target to another tree"
same "$folder/target-recorded.json" "$folder/target-replayed-on-host.json" \
    "the target's recording replays on the host to another tree"
echo "game $game: $(tail -n 1 "$folder/host-recorded.out"); the same recording and tree on both"
