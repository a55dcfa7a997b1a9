#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the fuzz
# tests, the print layout editor's tests and the long workflow session with
# AddressSanitizer and UBSan and runs them too, and last compiles the
# benchmarks (not run) so that they keep building.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/build.sh
built=$(date +%s)
status=0
ctest_log=$(mktemp)
set +e
(cd "${QUOVERA_BUILD_DIR:-build}" && ctest --output-on-failure -j "${QUOVERA_TEST_JOBS:-$(nproc)}") 2>&1 | tee "$ctest_log"
ctest_status=${PIPESTATUS[0]}
set -e
[ "$ctest_status" -eq 0 ] || status=1
total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$ctest_log" | tail -n 1)
failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of .*/\1/p' "$ctest_log" | tail -n 1)
rm -f "$ctest_log"
total=${total:-0}
failed=${failed:-0}
tested=$(date +%s)

if [ -d tests/fuzz ] && ls tests/fuzz/*.cpp >/dev/null 2>&1; then
  ASAN_DIR="${QUOVERA_ASAN_BUILD_DIR:-build-asan}"
  QUOVERA_BUILD_DIR="$ASAN_DIR" bash scripts/build.sh --target test_fuzz test_layouteditor test_long_session -- \
    -DQUOVERA_SANITIZE=ON -DQUOVERA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  echo "fuzz tests under AddressSanitizer/UBSan:"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
    "$ASAN_DIR/tests/test_fuzz" --gtest_brief=1 && fuzz_failed=0 || { status=1; fuzz_failed=1; }
  total=$((total + 1))
  failed=$((failed + fuzz_failed))
  # The print layout editor's tests: its window, scene and items are made
  # and torn down again and again, and a slot reached on a window half gone
  # is reported.
  echo "print layout editor tests under AddressSanitizer/UBSan:"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
    "$ASAN_DIR/tests/test_layouteditor" --gtest_brief=1 && editor_failed=0 || { status=1; editor_failed=1; }
  total=$((total + 1))
  failed=$((failed + editor_failed))
  # The long main-window session (New, Open, GRM, layout, language switch,
  # replaced again and again): a freed or stale object it meets is reported.
  # The window holds the OpenGL section view, so it runs under Xvfb.
  echo "long workflow session under AddressSanitizer/UBSan:"
  session=("$ASAN_DIR/tests/test_long_session" --gtest_brief=1)
  if command -v xvfb-run >/dev/null 2>&1; then
    session=(xvfb-run -a -s "-screen 0 1280x1024x24" "${session[@]}")
  fi
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 QT_QPA_PLATFORM=xcb \
    LIBGL_ALWAYS_SOFTWARE=1 "${session[@]}" && session_failed=0 || { status=1; session_failed=1; }
  total=$((total + 1))
  failed=$((failed + session_failed))
fi
fuzzed=$(date +%s)
bench_status=built
bash scripts/build.sh --target benchmarks || { status=1; bench_status=FAILED; }
end=$(date +%s)
echo "set-up and build: $((built - start)) s, tests: $((tested - built)) s, sanitizer fuzz and session: $((fuzzed - tested)) s, benchmarks: $((end - fuzzed)) s"
echo "tests: $((total - failed)) passed, $failed failed; benchmarks $bench_status"
exit $status
