#!/usr/bin/env python3
"""Writes the help file from its UTF-8 source: code page 437, one line per line of the source.

Usage: helpfile.py SOURCE.txt OUTPUT.HLP
The format is described in docs/help-format.md. A character without a code page 437 form stops
the conversion with its line number.
"""
import sys


def main(src, dst):
    out = bytearray()
    with open(src, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n").rstrip()
            try:
                out += line.encode("cp437") + b"\n"
            except UnicodeEncodeError as e:
                raise SystemExit(f"{src}:{number}: no code page 437 form: {e.object[e.start]!r}")
    with open(dst, "wb") as f:
        f.write(bytes(out))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
