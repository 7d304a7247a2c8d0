#!/usr/bin/env bash
# Instructions of each further fastener of a group of 400 (design() on the group's design), for
# every kind of bench/group_design_count.cpp, counted by callgrind. Needs valgrind.
# Usage: [TREE=OTHER_WORKTREE] [FASTENERS=1] bench/group_design_count.sh [annex|din] [KIND...]
# (TREE: the program linked against the design library of another worktree, for a before/after;
# FASTENERS=1: a group of one, the group's design and its fastener's.)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
code=${1:-annex}
shift || true
kinds=("$@")
[[ ${#kinds[@]} -gt 0 ]] || kinds=(nail bolt plate_nail plate_dowel plate_bolt ring_connector
    toothed_connector staple simplified_screw simplified_large_screw simplified_approved_screw
    simplified_dowel simplified_bolt shear_plate simplified_plate_nail simplified_plate_dowel
    main_plate_nail main_plate_dowel main_plate_bolt simplified_panel_nail)

out=$(mktemp -d "${TMPDIR:-/tmp}/trn74-count.XXXXXX")
trap 'rm -rf "$out"' EXIT
"${TREE:-$root}/bench/build_design_program.sh" "$root/bench/group_design_count.cpp" "$out/count"
# FASTENERS=1 counts a group of one: the group's design and its fastener's.
fasteners=${FASTENERS:-400}
function=$([[ $fasteners == 1 ]] && echo group_measured || echo design_measured)
# The connectors take h_e and d_c of the catalogues' test records (the shipped connector
# catalogues hold no rows yet).
export TRN74_CATALOGUES=${TRN74_CATALOGUES:-$root/tests/fixtures/materials/one_record_each}
printf '%-22s %-6s %s\n' kind code "instructions per $([[ $fasteners == 1 ]] && echo "group of one" ||
    echo "further fastener")"
for kind in "${kinds[@]}"; do
    n=$(valgrind --tool=callgrind --toggle-collect="*$function*" \
        --callgrind-out-file=/dev/null "$out/count" "$kind" "$code" "$fasteners" 2>&1 |
        awk '/Collected/ {print $4}')
    printf '%-22s %-6s %d\n' "$kind" "$code" $((n / fasteners))
done
