#!/bin/sh
# Regenerates every shipped picture and the help file of the data tree from their descriptions.
# Usage: tools/picgen/make_all.sh [BUILD_FOLDER]   (run from the repository root; the annex
# pictures need the annex_pictures tool of a build, default build/default)
set -eu
here=$(dirname "$0")
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/default}
cd "$root"
# pictures of the dialog and tools library (DATA/TOOLS)
python3 "$here/picgen.py" "$here"/pictures/*.pic -o data/DATA/TOOLS
# the sprite sheets' layout and the program's table of it
python3 "$here/sprites.py"
# pictures of the program (paths in the descriptions are relative to data/)
python3 "$here/picgen.py" "$here"/program/*.pic -o data
# the import-button sheet is also read from the program's picture folder by the force pages
cp data/DATA/TOOLS/SniGrImportButton.bmp data/EXEC/9R-Trn74/DATA/SniGrImportButton.bmp
# the help file: UTF-8 source, shipped in code page 437
python3 "$here/helpfile.py" "$here/help/9R_TARN74.txt" data/EXEC/9R-Trn74/DATA/9R_TARN74.HLP
# the sprite buttons of the annex sheets (EXEC/NAD/Buttons.bmp), drawn by the annex picture tool
# with the other annex pictures; only this one is taken over here (the others are redrawn with
# the tool's own command, see tools/annex_pictures/CMakeLists.txt)
if [ -x "$build/tools/annex_pictures/annex_pictures" ]; then
    tmp=$(mktemp -d)
    "$build/tools/annex_pictures/annex_pictures" tools/annex_pictures/pictures.txt "$tmp"
    cp "$tmp/Buttons.bmp" data/EXEC/NAD/Buttons.bmp
    rm -r "$tmp"
else
    echo "annex pictures skipped: build the target annex_pictures first" >&2
fi
