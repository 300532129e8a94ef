#!/usr/bin/env bash
# A copy of the programs with their data beside them, unpacked anywhere, runs in
# both layouts:
#   - in a folder it may write (the build folder, a copy on a USB stick), Config.ini
#     stays beside the executables, even when the program is started from another
#     folder (a build tree started from the source folder);
#   - in a folder it may not write, the data beside the executables is still found,
#     while Config.ini and the log go to the per-user folders and nothing is written
#     into the copy.
# Every picture the windows show must be found (start_and_check).
#   copy_layouts.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$here/start_program.sh"
chmod 755 "$work"

# The copy: programs and data, as an unpacked archive holds them.
copy="$work/unpacked copy"
mkdir -p "$copy"
cp "$build"/bin/OstilSet "$build"/bin/Klavin "$copy"/
cp -r "$here"/../../data/. "$copy"/
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_DOCUMENTS_DIR

# Writable: everything beside the executables, nothing in the folder it started in.
(cd "$elsewhere" && start_and_check "$copy/Config.ini" "$work/klavin.txt" "$copy/Klavin" --simulate)
(cd "$elsewhere" && start_and_check "$copy/Config.ini" "$work/ostilset.txt" "$copy/OstilSet" --simulate)
[ -z "$(ls -A "$elsewhere")" ] || fail "files written into the current folder: $(ls -A "$elsewhere")"
[ ! -e "$HOME/.config" ] || fail "a writable copy used the per-user folders"
rm "$copy/Config.ini"

# Not writable: the data beside the executables, Config.ini and the log per user.
chmod -R a-w "$copy"
own_by_user "$HOME" "$XDG_RUNTIME_DIR" "$elsewhere"
before=$(cd "$copy" && find . -printf '%p %s %T@\n' | sort)
mkdir -p "$HOME/.config/ostil"
printf '[Setup]\r\nLOGFILE=1\r\n' >"$HOME/.config/ostil/Config.ini"
own_by_user "$HOME"
log="$HOME/.local/state/ostil/LOG_comm_file.TXT"
(cd "$elsewhere" && start_and_check "$log" "$work/ostilset-ro.txt" as_user "$copy/OstilSet" --simulate)
grep -a -q "Language file: $copy/English.lng" "$log" || fail "the language file beside the copy was not used: $(cat "$log")"
grep -a -q "Picture file: $copy/" "$log" || fail "the model picture beside the copy was not used"
rm "$HOME/.config/ostil/Config.ini"
(cd "$elsewhere" && start_and_check "$HOME/.config/ostil/Config.ini" "$work/klavin-ro.txt" as_user "$copy/Klavin" --simulate)
grep -a -q "Lang=" "$HOME/.config/ostil/Config.ini" || fail "Klavin wrote no Config.ini in ~/.config/ostil: $(cat -A "$HOME/.config/ostil/Config.ini")"
after=$(cd "$copy" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "files written into the copy: $(diff <(echo "$before") <(echo "$after"))"
echo "the copy runs writable and read-only"
