#!/usr/bin/env bash
# Sets everything up and starts Klavin on the simulated keypad. Klavin takes its
# Config.ini and language files from the current folder, so it starts in the
# program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cd build/bin
exec ./Klavin --simulate "$@"
