#!/usr/bin/env bash
# A second start of OstilSet with a settings file, on the display of a running
# OstilSet of the same user, hands the file to the running window (which opens it,
# as its log shows) and ends at once; a start on another display runs on its own.
#   second_start.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

copy="$work/copy"
mkdir -p "$copy" "$work/run"
chmod 700 "$work/run"
cp "$build"/bin/OstilSet "$build"/bin/ostilctl "$copy"/
cp -r "$here"/../../data/. "$copy"/
printf '[Setup]\r\nLOGFILE=1\r\n' >"$copy/Config.ini"
log="$copy/LOG_comm_file.TXT"
file="$work/door one.BVS"
"$copy/ostilctl" new "$file" || fail "ostilctl new"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen OSTIL_SIM_TIMING=zero HOME="$work"
unset WAYLAND_DISPLAY

# Each wait below lasts as long as a busy machine needs; a program that ends
# instead fails the test at once, and CTest's time-out ends a hang.
wait_for_log() {  # PID LOG PATTERN
    until grep -a -q "$3" "$2" 2>/dev/null; do
        kill -0 "$1" 2>/dev/null || fail "OstilSet ended while waiting for \"$3\": $(cat "$2")"
        sleep 0.1
    done
}

DISPLAY=:41 "$copy/OstilSet" --simulate >"$work/first.txt" 2>&1 &
pids+=($!)
wait_for_log "${pids[0]}" "$log" "Language file:"

DISPLAY=:41 "$copy/OstilSet" "$file" || fail "the second start did not end well ($?)"
wait_for_log "${pids[0]}" "$log" "Read file: $file"

# The other display's OstilSet from a copy of its own, so that each keeps its log.
other="$work/other copy"
cp -r "$copy" "$other"
rm -f "$other/LOG_comm_file.TXT"
DISPLAY=:42 "$other/OstilSet" --simulate >"$work/other.txt" 2>&1 &
pids+=($!)
wait_for_log "${pids[1]}" "$other/LOG_comm_file.TXT" "Language file:"
kill -0 "${pids[0]}" 2>/dev/null || fail "the first OstilSet ended"
echo "a second start hands its file over; another display runs its own"
