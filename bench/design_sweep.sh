#!/usr/bin/env bash
# Designs the grid of bench/design_sweep.cpp with the design library of a tree and keeps every
# value, so that two trees can be compared design by design (a restructuring must leave every
# bit and every message code as it was).
#
# Usage: bench/design_sweep.sh OUT [TREE]        the sweep of TREE (default: this tree) into OUT
#        bench/design_sweep.sh --compare BEFORE   this tree against the tree BEFORE (a worktree of
#                                                 an older commit): the single designs of both, this
#                                                 tree's group designs against its single ones, and
#                                                 its designs at the components of their forces
#                                                 against those at the degrees
# The program is built by each tree's bench/build_design_program.sh from this tree's source.
# Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
data="$root/data/EXEC/9R-Trn74/DATA"

# sweep TREE OUT: builds the program against TREE's libraries and writes its single designs.
sweep() {
    local tree
    tree=$(realpath "$1")
    local out=$2
    "$tree/bench/build_design_program.sh" "$root/bench/design_sweep.cpp" "$out.bin"
    "$out.bin" "$data" >"$out"
}

if [[ ${1:-} == --compare ]]; then
    before=$(realpath "$2")
    work=$(mktemp -d "${TMPDIR:-/tmp}/trn74-sweep.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    sweep "$before" "$work/before"
    sweep "$root" "$work/after"
    printf 'designs: %s before, %s after\n' "$(wc -l <"$work/before")" "$(wc -l <"$work/after")"
    if cmp -s "$work/before" "$work/after"; then
        echo "single designs: identical"
    else
        echo "single designs: DIFFERENT (first lines that differ below)"
        diff "$work/before" "$work/after" | head -20
        exit 1
    fi
    "$work/after.bin" "$data" group >"$work/group" || {
        echo "group designs: DIFFERENT from the single designs (first pairs below)"
        head -8 "$work/group"
        exit 1
    }
    echo "group designs: identical to the single designs"
    # The shipped connector catalogues hold no rows yet: the connectors' own capacities are
    # compared once more with the catalogues' test records (one of each).
    records="$root/tests/fixtures/materials/one_record_each"
    "$work/before.bin" "$records" >"$work/before-records"
    "$work/after.bin" "$records" >"$work/after-records"
    if cmp -s "$work/before-records" "$work/after-records"; then
        echo "single designs with the catalogues' test records: identical"
    else
        echo "single designs with the catalogues' test records: DIFFERENT (first lines below)"
        diff "$work/before-records" "$work/after-records" | head -20
        exit 1
    fi
    "$work/after.bin" "$records" group >"$work/group-records" || {
        echo "group designs with the catalogues' test records: DIFFERENT (first pairs below)"
        head -8 "$work/group-records"
        exit 1
    }
    echo "group designs with the catalogues' test records: identical to the single designs"
    # The fastener checks design at the sines and cosines of the force angles from the force's
    # components: their designs against those at the degrees, within the last bits.
    "$work/after.bin" "$data" components || {
        echo "designs at the components of their forces: APART from those at the degrees"
        exit 1
    }
    echo "designs at the components of their forces: within the last bits of those at the degrees"
    exit 0
fi

out=$(realpath -m "$1")
sweep "${2:-$root}" "$out"
wc -l <"$out"
