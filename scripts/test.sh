#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the fuzz
# tests with AddressSanitizer and UBSan and runs them too.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/build.sh
built=$(date +%s)
status=0
(cd "${QUOVERA_BUILD_DIR:-build}" && ctest --output-on-failure -j "${QUOVERA_TEST_JOBS:-$(nproc)}") || status=$?
tested=$(date +%s)

if [ -d tests/fuzz ] && ls tests/fuzz/*.cpp >/dev/null 2>&1; then
  ASAN_DIR="${QUOVERA_ASAN_BUILD_DIR:-build-asan}"
  QUOVERA_BUILD_DIR="$ASAN_DIR" bash scripts/build.sh --target test_fuzz -- \
    -DQUOVERA_SANITIZE=ON -DQUOVERA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  echo "fuzz tests under AddressSanitizer/UBSan:"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
    "$ASAN_DIR/tests/test_fuzz" --gtest_brief=1 || status=1
fi
end=$(date +%s)
echo "set-up and build: $((built - start)) s, tests: $((tested - built)) s, sanitizer fuzz: $((end - tested)) s"
exit $status
