#!/bin/sh
# Builds the example question files shipped beside the program from their
# UTF-8 sources: data/examples-src/NAME.mnr.utf8 becomes data/examples/NAME.mnr
# in code page 932 with CR LF line ends, the form the program reads everywhere.
# Run again after editing a source and commit both files.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
src="$root/data/examples-src"
out="$root/data/examples"

for f in "$src"/*.mnr.utf8; do
    name=$(basename "$f" .utf8)
    if LC_ALL=C grep -q "$(printf '\r')" "$f"; then
        echo "$f: holds CR characters; write it with plain LF line ends" >&2
        exit 1
    fi
    # iconv fails on any character code page 932 cannot hold, so nothing is
    # silently replaced; the temporary file keeps a failed run from leaving
    # half a question file behind.
    LC_ALL=C sed 's/$/\r/' "$f" | iconv -f UTF-8 -t CP932 > "$out/$name.tmp"
    if ! iconv -f CP932 -t UTF-8 "$out/$name.tmp" | LC_ALL=C tr -d '\r' | cmp -s - "$f"; then
        rm -f "$out/$name.tmp"
        echo "$f: does not read back unchanged from code page 932" >&2
        exit 1
    fi
    mv "$out/$name.tmp" "$out/$name"
    echo "wrote data/examples/$name"
done
