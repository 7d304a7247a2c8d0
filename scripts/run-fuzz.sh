#!/usr/bin/env bash
# Builds every libFuzzer target and runs each for FUZZ_SECONDS (default 20), starting from its
# seed corpus in tests/fixtures/fuzz/<target>/ when there is one and with the dictionary
# fuzz/<library>/<name>.dict beside its source when there is one (replay a crash with
# build/fuzz/fuzz/<target> build/fuzz/artifacts/<target>-crash-...). As many targets run at once as
# there are cores. Prints the number of executions of every target; a crash or a failed check
# ends the script with an error and the end of that target's log.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
seconds=${FUZZ_SECONDS:-20}
jobs=${FUZZ_JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

mkdir -p build/fuzz/artifacts
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# fuzz_one NAME: runs one target in a folder of its own; its log goes to $logs/NAME.log and its
# exit code to $logs/NAME.rc.
fuzz_one() {
    local name=$1 exe="$root/build/fuzz/fuzz/$1" work seeds=() max_len=4096 size dict=()
    work=$(mktemp -d)
    [ -n "${dicts[$name]:-}" ] && dict=("-dict=${dicts[$name]}")
    if [ -d "tests/fixtures/fuzz/$name" ]; then
        seeds=("$root/tests/fixtures/fuzz/$name")
        # Seeds are whole files: mutations must be able to reach their ends.
        for f in "tests/fixtures/fuzz/$name"/*; do
            size=$(stat -c %s "$f")
            [ "$size" -gt "$max_len" ] && max_len=$size
        done
    fi
    local rc=0
    # A crashing input is kept in build/fuzz/artifacts/ to be replayed.
    (cd "$work" && "$exe" -max_total_time="$seconds" -max_len="$max_len" "${dict[@]}" \
        -artifact_prefix="$root/build/fuzz/artifacts/$name-" "$work" "${seeds[@]}" \
        >"$logs/$name.log" 2>&1) || rc=$?
    echo "$rc" >"$logs/$name.rc"
    rm -rf "$work"
}

shopt -s nullglob
# The dictionary of each target: fuzz/<library>/<name>.dict beside fuzz/<library>/<name>.cpp.
declare -A dicts=()
for source in fuzz/*/*.cpp; do
    library=$(basename "$(dirname "$source")")
    base=$(basename "$source" .cpp)
    [ -f "fuzz/$library/$base.dict" ] && dicts["fuzz_${library}_${base}"]="$root/fuzz/$library/$base.dict"
done
names=()
for exe in build/fuzz/fuzz/fuzz_*; do
    [ -x "$exe" ] && names+=("$(basename "$exe")")
done

echo "=== fuzzing ${#names[@]} targets for ${seconds}s each, ${jobs} at a time"
running=0
for name in "${names[@]}"; do
    fuzz_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

failed=0
printf '%-36s %12s %10s\n' "target" "executions" "per second"
for name in "${names[@]}"; do
    rc=$(cat "$logs/$name.rc" 2>/dev/null || echo 1)
    runs=$(sed -nE 's/^Done ([0-9]+) runs.*/\1/p' "$logs/$name.log" | tail -1)
    rate=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$logs/$name.log" | tail -1 |
        sed -nE 's/.*exec\/s: ([0-9]+).*/\1/p' || true)
    printf '%-36s %12s %10s\n' "$name" "${runs:-?}" "${rate:-?}"
    if [ "$rc" != 0 ]; then
        echo "--- $name failed (exit code $rc):"
        tail -40 "$logs/$name.log"
        failed=1
    fi
done
exit "$failed"
