#!/usr/bin/env bash
# Configures build-sanitize/ (or the folder given): the Qt-free core, ostilctl,
# their tests and the fuzz harnesses, built once with clang, ASan, UBSan and the
# fuzzer's coverage. tools/test.sh --sanitize runs the tests from it, tools/fuzz.sh
# the harnesses, so the core is compiled with the sanitizers only once.
#   tools/sanitize-tree.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build-sanitize}"
tools/setup.sh --packages
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
generator=()
[ -f "$out/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$out" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DOSTIL_FUZZ=ON -DOSTIL_CORE_TESTS_ONLY=ON -DOSTIL_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
