#!/usr/bin/env bash
# Builds the Debian package from a clean build folder: ostil_<version>_amd64.deb in
# the project folder. Install it with: sudo apt install ./ostil_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --packages
dir=build-package
rm -rf "$dir"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DOSTIL_BUILD_TESTS=OFF -DOSTIL_BUILD_BENCH=OFF -DOSTIL_DPKG_BUILDFLAGS=ON
cmake --build "$dir" -j"$(nproc)" --target package
cp "$dir"/ostil_*.deb .
ls -1 ostil_*.deb
