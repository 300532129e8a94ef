#!/usr/bin/env bash
# The built package, unpacked into a temporary root, runs from there: ostilctl
# answers --version and makes a settings file, OstilSet starts offscreen on the
# simulated door phone; Config.ini lands in the per-user folder of a temporary HOME
# and nothing is written into the unpacked tree. lintian checks the package when
# it is installed on the machine.
#   unpack_and_run.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null) || fail "cpack"
deb=$(ls "$work"/out/ostil_*_amd64.deb) || fail "no ostil_<version>_amd64.deb"
root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/OstilSet usr/bin/Klavin usr/bin/ostilctl usr/share/ostil/English.lng \
         usr/lib/udev/rules.d/99-ostil-cable.rules usr/share/applications/ostilset.desktop \
         usr/share/applications/klavin.desktop usr/share/bash-completion/completions/ostilctl; do
    [ -e "$root/$f" ] || fail "$f missing from the package"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "dependencies not computed"
before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)

export HOME=$work/home
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME
"$root/usr/bin/ostilctl" --version | grep -q '^ostilctl [0-9]' || fail "ostilctl --version"
"$root/usr/bin/ostilctl" new "$HOME/new.BVS" || fail "ostilctl new"
[ -s "$HOME/new.BVS" ] || fail "ostilctl new wrote nothing"

QT_QPA_PLATFORM=offscreen OSTIL_SIM_TIMING=zero XDG_RUNTIME_DIR=$work "$root/usr/bin/OstilSet" --simulate \
    >"$work/out.txt" 2>&1 &
pid=$!
# However long a busy machine takes to start it, OstilSet either writes its
# Config.ini or ends; CTest's time-out guards against a hang.
until [ -f "$HOME/.config/ostil/Config.ini" ]; do
    kill -0 "$pid" 2>/dev/null || fail "OstilSet ended at start: $(cat "$work/out.txt")"
    sleep 0.1
done
[ -f "$HOME/.config/ostil/Config.ini" ] || fail "OstilSet made no Config.ini in ~/.config/ostil"
kill -0 "$pid" 2>/dev/null || fail "OstilSet ended"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=

after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "files written into the unpacked tree: $(diff <(echo "$before") <(echo "$after"))"

if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" || fail "lintian reports errors"
fi
echo "package runs from its unpacked tree"
