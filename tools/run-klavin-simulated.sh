#!/usr/bin/env bash
# Installs what is missing, builds only Klavin and starts it on the simulated
# keypad. Started from here, Klavin keeps its Config.ini beside itself in build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh Klavin
exec build/bin/Klavin --simulate "$@"
