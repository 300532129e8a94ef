#!/usr/bin/env bash
# Sets everything up, builds and runs every test.
#   tools/test.sh              the normal build (build/)
#   tools/test.sh --sanitize   the tests of the Qt-free core and ostilctl built with ASan and
#                              UBSan by clang (build-sanitize/, shared with tools/fuzz.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [ "${1:-}" = "--sanitize" ]; then
  tools/sanitize-tree.sh build-sanitize
  cmake --build build-sanitize -j"$(nproc)" --target ostil_core_tests
  # Qt's own one-time allocations are not ours to report; everything else is.
  # (The path is quoted: the folder may have a space in it.)
  export LSAN_OPTIONS="suppressions='$PWD/tools/lsan.supp':print_suppressions=0"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
  exit
fi
tools/setup.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
