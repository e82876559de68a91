#!/bin/sh
# Re-runs a data generator into a fresh folder and compares every file it wrote
# with the committed ones, byte for byte; a file on one side only also fails.
# Usage: check_generated.sh COMMITTED_DIR OUT_DIR GENERATOR [ARGS...]
# (the generator is given OUT_DIR as its last argument).
set -eu
committed=$1
out=$2
shift 2
rm -rf "$out"
mkdir -p "$out"
"$@" "$out" >/dev/null
diff -r -u "$committed" "$out"
