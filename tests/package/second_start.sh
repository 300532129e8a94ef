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

DISPLAY=:41 "$copy/OstilSet" --simulate >"$work/first.txt" 2>&1 &
pids+=($!)
for _ in $(seq 150); do grep -a -q "Language file:" "$log" 2>/dev/null && break; sleep 0.1; done
grep -a -q "Language file:" "$log" || fail "the first OstilSet did not start: $(cat "$work/first.txt")"

DISPLAY=:41 timeout 20 "$copy/OstilSet" "$file" || fail "the second start did not end well ($?)"
for _ in $(seq 100); do grep -a -q "Read file: $file" "$log" && break; sleep 0.1; done
grep -a -q "Read file: $file" "$log" || fail "the running window did not open the file: $(cat "$log")"
kill -0 "${pids[0]}" 2>/dev/null || fail "the first OstilSet ended"

DISPLAY=:42 "$copy/OstilSet" --simulate >"$work/other.txt" 2>&1 &
pids+=($!)
sleep 2
kill -0 "${pids[1]}" 2>/dev/null || fail "OstilSet on another display did not run: $(cat "$work/other.txt")"
echo "a second start hands its file over; another display runs its own"
