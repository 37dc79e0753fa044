#!/usr/bin/env bash
# Runs every fuzz target for DURATION seconds, one after the other, starting from its seed corpus in
# fuzz/corpus/<target>/ (copied, so the repo's seeds stay as they are). Needs the fuzz preset built:
#   cmake --preset fuzz && cmake --build --preset fuzz
# Prints each target's executions; exits 1 when any target finds a crash, a hang, a leak or a
# sanitizer report, leaving the input that did it in BUILD_DIR/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
    echo "usage: fuzz/run.sh DURATION [BUILD_DIR]   (DURATION in seconds per target)" >&2
    exit 2
fi
duration=$1
build=${2:-build/fuzz}
targets=(ad_reply level_file frame_sheet particles settings image_decoder string_util zip_archive)
input_timeout=10 # seconds: one input taking longer counts as a hang
# Inputs longer than libFuzzer's default (4096 bytes, or the largest seed) where a target's faults
# need them: a level file may nest hundreds of thousands of brackets under its 1 MiB cap.
declare -A max_len=([level_file]=1048576)

# The targets' scratch files go to memory where there is a memory file system: the settings store
# rewrites a broken file durably, and on disk its fsyncs would take most of each input's time.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

artifacts="$build/fuzz/artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"

failed=()
for target in "${targets[@]}"; do
    binary="$build/fuzz/fuzz_$target"
    if [ ! -x "$binary" ]; then
        echo "fuzz_$target: not built ($binary)" >&2
        failed+=("$target")
        continue
    fi
    mkdir -p "$work/$target"
    cp -r fuzz/corpus/"$target"/. "$work/$target/"
    log="$work/$target.log"
    start=$(date +%s)
    if "$binary" -max_total_time="$duration" -timeout="$input_timeout" -print_final_stats=1 \
        ${max_len[$target]:+-max_len="${max_len[$target]}"} \
        -artifact_prefix="$artifacts/$target-" "$work/$target" >"$log" 2>&1; then
        status=ok
    else
        status=FAILED
        failed+=("$target")
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    corpus=$(find "$work/$target" -type f | wc -l)
    echo "fuzz_$target: $status, ${runs:-0} executions in $(($(date +%s) - start)) s, corpus of $corpus inputs"
    if [ "$status" = FAILED ]; then
        grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -20 >&2 || tail -20 "$log" >&2
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found problems in: ${failed[*]}" >&2
    exit 1
fi
