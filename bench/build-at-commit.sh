#!/bin/sh
# Builds molk and molk-plain of an earlier commit into a folder of its own, for
# the benchmarks that time an earlier build beside this one (MOLK_BENCH_OLD_EXE,
# MOLK_BENCH_OLD_PLAIN_EXE). The sources are taken with `git archive`, so no
# worktree or checkout changes. Prints the two executables' paths.
#   bench/build-at-commit.sh dc895a8 /tmp/molk-dc895a8
set -eu
commit=${1:?usage: bench/build-at-commit.sh COMMIT FOLDER}
dir=${2:?usage: bench/build-at-commit.sh COMMIT FOLDER}
repo=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$dir/src"
git -C "$repo" archive "$commit" | tar -x -C "$dir/src"
cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir/build" -j "${JOBS:-4}" --target molk molk-plain >/dev/null
echo "MOLK_BENCH_OLD_EXE=$dir/build/molk"
echo "MOLK_BENCH_OLD_PLAIN_EXE=$dir/build/molk-plain"
