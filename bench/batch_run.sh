#!/usr/bin/env bash
# Times the whole batch run (start-up, catalogues, input and hand-over files, layout,
# verification, print list, plot files, result) of three positions side by side, next to the
# usage-line run (the program with no arguments, the yardstick of start-up alone):
#   example  the shipped example position;
#   large    3 force tables x 10 groups x 100 combinations, 10 x 10 bolts per group, members
#            100 cm high;
#   huge     3 force tables x 10 groups x 1000 combinations, 20 x 20 bolts per group, members
#            110 cm high.
# The runs take turns (usage, example, large, huge, usage, ...), so a drift of the machine's
# speed touches every figure alike; each figure is printed as min / median over the runs, and
# the median CPU time as a multiple of the usage-line run's (the example's goal: at most 1.5). The
# CPU time is given whole and as its user and system parts.
#
# Usage: bench/batch_run.sh [runs] [positions...]      (default: 5 runs of all three)
#        bench/batch_run.sh --make FOLDER NAME        (writes the position NAME into FOLDER)
# TRN74 names another program to time (default: the Release build of this tree). TRN74_BEFORE
# names the program before a change: each position then runs with it too, in turn with TRN74
# (before, after, before, ...), and a row "(before)" follows each position with the ratios of the
# two median CPU times and of the two median user times.
set -euo pipefail
[[ ${1:-} == --make ]] && set -- "$1" "$(realpath -m "$2")" "$3"
cd "$(dirname "$0")/.."
root="$PWD"

# Writes position $2 (large or huge) into folder $1: the example's input with more bolts per
# group and higher members, and a hand-over file whose tables hold 10 groups of the given number
# of combinations each (alternating classes separate the groups).
make_position() {
    local folder=$1 name=$2 bolts combinations height
    case "$name" in
    large) bolts=10 combinations=100 height=100 ;;
    huge) bolts=20 combinations=1000 height=110 ;;
    *) echo "unknown position $name" >&2 && return 1 ;;
    esac
    mkdir -p "$folder"
    cp "$root/data/example/KB1_01.txt" "$folder/"
    sed "s/ 2 2 2 0 1/ $bolts $bolts $bolts 0 1/" "$root/data/example/KB1_01.inp" >"$folder/KB1_01.inp"
    # The forces span the same range whatever the number of combinations (f is the step).
    local rows="awk -v n=$combinations -v f=$((100 / combinations))"
    {
        printf '#CALL\nStatik 0\n#SYSTEM\n0 5 %d 16\n0 5 %d 24\n0 45\n#LOADS\n' "$height" "$((height + 4))"
        $rows 'BEGIN { if (f == 0) f = 0.1; for (g = 0; g < 10; g++) for (r = 0; r < n; r++)
                   printf "%d 0 %.3f %.3f\n", g % 2 + 2, -5 - r * f * 0.1, 1 + r * f * 0.01 }'
        printf -- '-1\n#SPARREN\n1.0 0.0\n'
        $rows 'BEGIN { if (f == 0) f = 0.1; for (g = 0; g < 10; g++) for (r = 0; r < n; r++)
                   printf "%d 0 %.3f %.3f %.3f\n", g % 2 + 2, -8 - r * f * 0.1, 2 + r * f * 0.01, 3 }'
        printf -- '-1\n1.0 0.0\n'
        $rows 'BEGIN { if (f == 0) f = 0.1; for (g = 0; g < 10; g++) for (r = 0; r < n; r++)
                   printf "%d 0 %.3f %.3f %.3f\n", g % 2 + 2, -7 - r * f * 0.1, -2 - r * f * 0.01, -3 }'
        printf -- '-1\n#EUROCODE\n\xaeDeutschland\xaf\n'
    } >"$folder/handover"
    cp "$folder/handover" "$folder/KB1_01.x"
}

if [[ ${1:-} == --make ]]; then
    make_position "$2" "$3"
    exit 0
fi

runs=${1:-5}
shift $(($# > 0 ? 1 : 0))
positions=("$@")
((${#positions[@]})) || positions=(example large huge)

if [[ -z ${TRN74:-} ]]; then
    cmake --preset default >/dev/null
    cmake --build --preset default -j 4 --target trn74 >/dev/null
    TRN74="$root/build/default/src/core/trn74"
fi

# Both named from here on by full paths: the runs start in the positions' folders.
TRN74=$(realpath "$TRN74")
[[ -z ${TRN74_BEFORE:-} ]] || TRN74_BEFORE=$(realpath "$TRN74_BEFORE")

work=$(mktemp -d "${TMPDIR:-/tmp}/trn74-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/TEMP" "$work/DRAM" "$work/usage"
export DATA="$root/data/DATA" EXEC="$root/data/EXEC" TEMP="$work/TEMP" DRAM="$work/DRAM"
for position in "${positions[@]}"; do
    if [[ $position == example ]]; then
        mkdir -p "$work/example"
        cp "$root"/data/example/KB1_01.inp "$root"/data/example/KB1_01.txt "$work/example/"
        cp "$root/data/example/KB1_01.x" "$work/example/handover"
    else
        make_position "$work/$position" "$position"
    fi
done

# One run of a program on a position: "wall cpu user system" in seconds on stdout (cpu: user and
# system time together).
time_run() {
    local program=$1 folder=$2
    shift 2
    local TIMEFORMAT='%R %U %S' line
    [[ -f $folder/handover ]] && cp "$folder/handover" "$folder/KB1_01.x"
    line=$({ time (cd "$folder" && "$program" "$@" >/dev/null 2>&1 || true); } 2>&1)
    awk '{ printf "%.4f %.4f %.4f %.4f\n", $1, $2 + $3, $2, $3 }' <<<"$line"
}

# The program before runs first in each turn, so the result shown is the program's own.
declare -A times
for ((i = 0; i < runs; i++)); do
    times[usage]+="$(time_run "$TRN74" "$work/usage")"$'\n'
    for position in "${positions[@]}"; do
        [[ -n ${TRN74_BEFORE:-} ]] &&
            times[$position/before]+="$(time_run "$TRN74_BEFORE" "$work/$position" KB1 0 1 0)"$'\n'
        times[$position]+="$(time_run "$TRN74" "$work/$position" KB1 0 1 0)"$'\n'
    done
done

# min / median of one column (1 wall, 2 cpu, 3 user, 4 system) of the runs, in ms.
figure() {
    sort -n -k"$2" <<<"$1" | awk -v k="$2" 'NF { v[n++] = $k * 1000 }
        END { m = n % 2 ? v[int(n / 2)] : (v[n / 2 - 1] + v[n / 2]) / 2
              printf "%9.1f /%9.1f", v[0], m }'
}
median_cpu() { figure "$1" 2 | awk '{ print $3 }'; }
median_user() { figure "$1" 3 | awk '{ print $3 }'; }

printf '%-8s %21s %21s %21s %21s %9s   %s\n' position 'wall ms min / median' \
    'cpu ms min / median' 'user ms min / median' 'system ms min / median' 'x usage' result
usage_cpu=$(median_cpu "${times[usage]}")
for position in usage "${positions[@]}"; do
    result=""
    [[ $position != usage ]] &&
        result=$(tr '\n' ' ' <"$work/$position/KB1_01.x" | iconv -f CP437 -t UTF-8)
    ratio=$(awk -v a="$(median_cpu "${times[$position]}")" -v b="$usage_cpu" \
        'BEGIN { if (b > 0) printf "%9.2f", a / b; else printf "%9s", "-" }')
    printf '%-8s %s %s %s %s %s   %s\n' "$position" "$(figure "${times[$position]}" 1)" \
        "$(figure "${times[$position]}" 2)" "$(figure "${times[$position]}" 3)" \
        "$(figure "${times[$position]}" 4)" "$ratio" "$result"
    if [[ $position != usage && -n ${TRN74_BEFORE:-} ]]; then
        before=${times[$position/before]}
        ratio=$(awk -v a="$(median_cpu "${times[$position]}")" -v b="$(median_cpu "$before")" \
            -v u="$(median_user "${times[$position]}")" -v ub="$(median_user "$before")" \
            'BEGIN { if (b > 0 && ub > 0) printf "now / before: cpu %.3f, user %.3f", a / b, u / ub
                     else printf "-" }')
        printf '%-8s %s %s %s %s %9s   %s\n' "(before)" "$(figure "$before" 1)" \
            "$(figure "$before" 2)" "$(figure "$before" 3)" "$(figure "$before" 4)" "" "$ratio"
    fi
done
