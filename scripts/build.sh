#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, ccache).
# Usage: build.sh [build arguments, e.g. --target X] [-- configure arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
build_args=()
configure_args=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then shift; configure_args=("$@"); break; fi
  build_args+=("$1"); shift
done
ORT_LIB=$(bash scripts/setup.sh | tail -n 1)
BUILD_DIR="${QUOVERA_BUILD_DIR:-build}"
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quovera/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DONNXRUNTIME_LIBRARY="$ORT_LIB" ${configure_args[@]+"${configure_args[@]}"}
fi
cmake --build "$BUILD_DIR" -j "${QUOVERA_JOBS:-$(nproc)}" ${build_args[@]+"${build_args[@]}"}
