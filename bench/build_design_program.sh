#!/usr/bin/env bash
# Builds the design libraries and links one program of bench/ against them, inlined across the
# libraries' files at link time as the program is (see trn74_hot_program).
# Usage: bench/build_design_program.sh SOURCE OUTPUT [extra link options...]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
source_file=$1 output=$2
shift 2
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target design annexsheets >/dev/null
lib="$root/build/default/src"
c++ -std=c++20 -O3 -flto=auto -flto-partition=one -DNDEBUG -I"$root/src" "$source_file" -o "$output" \
    -Wl,--start-group "$lib/design/libdesign.a" "$lib/annex/libannex.a" "$lib/annexsheets/libannexsheets.a" \
    "$lib/materials/libmaterials.a" "$lib/toolslib/libtoolslib.a" "$lib/qellib/libqellib.a" \
    "$lib/util/libutil.a" "$lib/platform/libplatform.a" -Wl,--end-group "$@"
