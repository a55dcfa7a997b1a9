#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/build.sh
built=$(date +%s)
cd "${QUOVERA_BUILD_DIR:-build}"
status=0
ctest --output-on-failure -j "${QUOVERA_TEST_JOBS:-$(nproc)}" || status=$?
end=$(date +%s)
echo "set-up and build: $((built - start)) s, tests: $((end - built)) s"
exit $status
