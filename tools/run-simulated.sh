#!/usr/bin/env bash
# Installs what is missing, builds only OstilSet and starts it on the simulated
# door phone. Arguments go to OstilSet (e.g. --simulate=zemi, a settings file).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh OstilSet
exec build/bin/OstilSet --simulate "$@"
