#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages) when it is missing, then
# configures and builds into build/: everything, or only the targets named.
#   tools/setup.sh              # every program, test and tool
#   tools/setup.sh OstilSet     # just the program (what run-simulated.sh starts)
#   tools/setup.sh --packages   # only the packages (the fuzz and sanitizer builds)
set -euo pipefail
cd "$(dirname "$0")/.."

# qt6-translations-l10n: Qt's own buttons and dialogs in the language chosen.
# libpulse-dev: the tone samples, played through the desktop's sound server.
# clang, libclang-rt-14-dev: libFuzzer and the sanitizer runtimes (tools/fuzz.sh).
# dpkg-dev, file, help2man: the Debian package (dpkg-shlibdeps, dpkg-buildflags, the manual pages).
# lintian: the package test checks the package with it (no errors, no warnings).
# fonts-dejavu-core: the font the window tests lay the pages out with.
# ninja-build: builds start sooner and keep every processor busy.
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          qt6-translations-l10n libpulse-dev clang libclang-rt-14-dev dpkg-dev file help2man lintian fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = "--packages" ] && exit 0

# A new tree is made for Ninja; one made earlier keeps its generator.
generator=()
[ -f build/CMakeCache.txt ] || generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
