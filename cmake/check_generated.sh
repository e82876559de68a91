#!/bin/sh
# Re-runs a data generator into a fresh folder and compares what it wrote with
# the committed files, byte for byte. Each PATH (a file or a folder, relative to
# both roots) is compared whole: a file on one side only also fails, and so does
# a file the generator wrote outside the PATHs.
# Usage: check_generated.sh COMMITTED_ROOT OUT_ROOT "PATH..." GENERATOR [ARGS...]
# (the generator is given OUT_ROOT as its last argument).
set -eu
committed=$1
out=$2
paths=$3
shift 3
rm -rf "$out"
mkdir -p "$out"
"$@" "$out" >/dev/null
status=0
for p in $paths; do
  diff -r -u "$committed/$p" "$out/$p" || status=1
done
for f in $(cd "$out" && find . -type f | sed 's|^\./||'); do
  inside=0
  for p in $paths; do
    case "$f" in "$p" | "$p"/*) inside=1 ;; esac
  done
  if [ "$inside" = 0 ]; then
    echo "generated but not compared: $f"
    status=1
  fi
done
exit $status
