#!/usr/bin/env bash
# Sets everything up and starts OstilSet on the simulated door phone.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
exec build/bin/OstilSet --simulate "$@"
