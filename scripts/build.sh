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
# Debug info would otherwise tie cache entries to the checkout folder.
export CCACHE_NOHASHDIR=1
# Precompiled headers are cached only with these relaxations.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DONNXRUNTIME_LIBRARY="$ORT_LIB" ${configure_args[@]+"${configure_args[@]}"}
fi
# When the checkout moved (a rebase, a pull), files may have appeared that the
# automatic moc/uic caches have never seen; make them scan again.
head=$(git rev-parse HEAD 2>/dev/null || echo none)
if [ -f "$BUILD_DIR/.quovera_head" ] && [ "$(cat "$BUILD_DIR/.quovera_head")" != "$head" ]; then
  find "$BUILD_DIR" -type d -name '*_autogen' -prune -exec rm -rf {} + 2>/dev/null || true
  find "$BUILD_DIR" -name ParseCache.txt -delete 2>/dev/null || true
fi
echo "$head" > "$BUILD_DIR/.quovera_head"
cmake --build "$BUILD_DIR" -j "${QUOVERA_JOBS:-$(nproc)}" ${build_args[@]+"${build_args[@]}"}
