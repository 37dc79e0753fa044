#!/usr/bin/env bash
# Checks that two builds behave the same: every game of the table, each with three seeds, played by
# its bot headless for some thousands of frames, must end in byte-identical tree dumps, recordings,
# call-outs, printed results and logs; so must the picker's tree dump, --list-games and --help.
#
#     tools/same-behaviour.sh [--frames N] [--seeds "S1 S2 S3"] [--jobs J] BEFORE AFTER
#
# BEFORE and AFTER each name a `minigames` binary (it plays from its own build's assets) or a git
# revision of this repository, which is exported and built (release, the binary and its assets only)
# under build/same-behaviour/<commit>/, and kept there for the next run. The ad-configuration
# requests go to a loopback server of this script, which gives every game the same reply, so the
# call-out of the ad configuration is compared too. Prints every difference; status 1 when there is
# one, 2 on a bad argument.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

frames=6000
seeds="1 2 3"
jobs=4
sides=()
while (($#)); do
    case $1 in
    --frames) frames=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) sides+=("$1"); shift ;;
    esac
done
if ((${#sides[@]} != 2)); then
    echo "same-behaviour: name two builds, each a minigames binary or a git revision" >&2
    exit 2
fi

# The binary of a side: the file itself, or the revision built once under build/same-behaviour/.
binary_of() {
    local side=$1
    if [[ -f $side && -x $side ]]; then
        realpath "$side"
        return
    fi
    local commit
    if ! commit=$(git -C "$root" rev-parse --verify --quiet "$side^{commit}"); then
        echo "same-behaviour: \"$side\" is neither a binary nor a revision" >&2
        return 2
    fi
    local place=$root/build/same-behaviour/$commit
    if [[ ! -x $place/build/desktop/minigames || ! -f $place/build/assets/.stamp ]]; then
        echo "same-behaviour: building $side ($commit) in $place" >&2
        rm -rf "$place/src"
        mkdir -p "$place/src"
        git -C "$root" archive "$commit" | tar -x -C "$place/src"
        cmake -S "$place/src" -B "$place/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$place/configure.log"
        cmake --build "$place/build" -j "$jobs" --target minigames assets >"$place/build.log" ||
            { echo "same-behaviour: the build of $side failed; see $place/build.log" >&2; return 2; }
    fi
    echo "$place/build/desktop/minigames"
}

before=$(binary_of "${sides[0]}")
after=$(binary_of "${sides[1]}")
work=$(mktemp -d)
server=
cleanup() {
    [[ -n $server ]] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# One reply for every game, from a port chosen now.
python3 -u - >"$work/port" <<'EOF' &
import http.server
class Reply(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b'{"placement":"same-placement","type":"1","key":"same-key"}'
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Reply)
print(server.server_address[1])
server.serve_forever()
EOF
server=$!
for _ in $(seq 50); do
    [[ -s $work/port ]] && break
    sleep 0.1
done
[[ -s $work/port ]] || { echo "same-behaviour: the loopback ad server did not start" >&2; exit 2; }
ad_server=http://127.0.0.1:$(cat "$work/port")

# run SIDE NAME ARGS...: runs the side's binary from a fresh settings file into $work/SIDE/NAME.*
run() {
    local side=$1 name=$2
    shift 2
    local bin=$before
    [[ $side == after ]] && bin=$after
    local out=$work/$side/$name
    mkdir -p "$out"
    (cd "$out" && "$bin" --settings settings "$@" >stdout 2>stderr) || echo "status $?" >>"$out/stdout"
    rm -f "$out"/settings*
}

# The games, numbered as the before side's table numbers them.
run before list --list-games
games=$(cut -f1 "$work/before/list/stdout")
for side in before after; do
    run "$side" list --list-games
    run "$side" help --help
    run "$side" picker --headless --picker --frames 120 --dump-tree tree.json
    for game in $games; do
        for seed in $seeds; do
            run "$side" "game$game-seed$seed" --headless --game "$game" --seed "$seed" --frames "$frames" \
                --autoplay --ad-server "$ad_server" --dump-tree tree.json --record recording --callouts callouts
        done
    done
done

# Shows where two files part: the first lines of a diff, the JSON tree spread over lines first.
show_difference() {
    local a=$1 b=$2
    if [[ $a == *.json ]]; then
        python3 -c 'import json, sys; print(json.dumps(json.load(open(sys.argv[1])), indent=1))' "$a" >"$a.lines"
        python3 -c 'import json, sys; print(json.dumps(json.load(open(sys.argv[1])), indent=1))' "$b" >"$b.lines"
        a=$a.lines b=$b.lines
    fi
    diff -u --label before --label after "$a" "$b" | head -n 24 | sed 's/^/      /'
}

differences=0
compared=0
for dir in "$work"/before/*/; do
    name=$(basename "$dir")
    for file in "$dir"*; do
        what=$(basename "$file")
        other=$work/after/$name/$what
        compared=$((compared + 1))
        if [[ ! -f $other ]]; then
            echo "$name: $what is missing after"
            differences=$((differences + 1))
        elif ! cmp -s "$file" "$other"; then
            echo "$name: $what differs"
            show_difference "$file" "$other"
            differences=$((differences + 1))
        fi
    done
done
for file in "$work"/after/*/*; do
    name=$(basename "$(dirname "$file")")
    if [[ ! -f $work/before/$name/$(basename "$file") ]]; then
        echo "$name: $(basename "$file") is new after"
        differences=$((differences + 1))
    fi
done
echo "same-behaviour: $compared files compared ($(wc -w <<<"$games") games x seeds $seeds, $frames frames;" \
    "the picker, --list-games, --help), $differences differ"
((differences == 0))
