#!/usr/bin/env bash
# The built package, unpacked into a temporary root, runs from there: every file of
# data/ is shipped; ostilctl answers --version and makes a settings file, print_pdf
# prints it; OstilSet
# and Klavin start offscreen on their simulated devices, find every picture their
# windows show and the language file, template and model picture in the shipped
# data; Config.ini and the log land in the per-user folders of a temporary HOME and
# nothing is written into the unpacked tree. The cable rule that grants the seat's
# access comes before systemd's 73-seat-late.rules. lintian checks the package when
# it is installed on the machine.
#   unpack_and_run.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$here/start_program.sh"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null) || fail "cpack"
deb=$(ls "$work"/out/ostil_*_amd64.deb) || fail "no ostil_<version>_amd64.deb"
root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/OstilSet usr/bin/Klavin usr/bin/ostilctl usr/bin/print_pdf usr/share/man/man1/print_pdf.1.gz \
         usr/share/applications/ostilset.desktop usr/share/applications/klavin.desktop \
         usr/share/bash-completion/completions/ostilctl usr/share/mime/packages/ostil.xml \
         usr/share/metainfo/cz.ostil.OstilSet.metainfo.xml usr/share/metainfo/cz.ostil.Klavin.metainfo.xml \
         usr/share/icons/hicolor/16x16/apps/ostilset.png usr/share/icons/hicolor/256x256/apps/klavin.png; do
    [ -e "$root/$f" ] || fail "$f missing from the package"
done
for f in "$here"/../../data/*; do
    [ -f "$root/usr/share/ostil/$(basename "$f")" ] || fail "data/$(basename "$f") missing from usr/share/ostil"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libqt6widgets6 <<<"$depends" || fail "dependencies not computed"
# The tone samples play through the sound server's small client library, not a media framework.
grep -q libpulse0 <<<"$depends" || fail "the sound server's client library is not a dependency"
! grep -q -i multimedia <<<"$depends" || fail "a media framework is a dependency: $depends"
for page in OstilSet Klavin ostilctl print_pdf; do
    sections=$(zcat "$root/usr/share/man/man1/$page.1.gz" | grep '^\.SH')
    for section in FILES ENVIRONMENT '"EXIT STATUS"' '"SEE ALSO"'; do
        grep -q "^.SH $section" <<<"$sections" || fail "man page of $page without $section"
    done
done
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml >/dev/null || fail "AppStream entries not valid"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entries not valid"
fi

# Access for the user at the seat: a rule tagging the cable "uaccess" before 73.
access=$(grep -l 'TAG+="uaccess"' "$root"/usr/lib/udev/rules.d/*.rules) || fail "no cable rule grants the seat's access"
for rule in $access; do
    [ "$(basename "$rule" | cut -c1-2)" -lt 73 ] || fail "$(basename "$rule") comes after 73-seat-late.rules"
done
grep -q 'ID_MM_DEVICE_IGNORE' $access || fail "ModemManager is not told to leave the cable alone"
grep -q 'latency_timer}="1"' "$root"/usr/lib/udev/rules.d/*.rules || fail "the latency setting is gone"
before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)

export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_DOCUMENTS_DIR
version=$(dpkg-deb -f "$deb" Version)
for program in ostilctl OstilSet Klavin; do
    [ "$("$root/usr/bin/$program" --version)" = "$program $version" ] || fail "$program --version is not the package's $version"
done
"$root/usr/bin/ostilctl" new "$HOME/new.BVS" || fail "ostilctl new"
[ -s "$HOME/new.BVS" ] || fail "ostilctl new wrote nothing"

# OstilSet with its log on: the log says which files it took.
mkdir -p "$HOME/.config/ostil"
printf '[Setup]\r\nLOGFILE=1\r\n' >"$HOME/.config/ostil/Config.ini"
log=$HOME/.local/state/ostil/LOG_comm_file.TXT
start_and_check "$log" "$work/ostilset.txt" "$root/usr/bin/OstilSet" --simulate
shared=$root/usr/share/ostil
for line in "Language file: $shared/English.lng" "Picture file: $shared/" "Template file: $shared/"; do
    grep -a -q "$line" "$log" || fail "OstilSet did not take \"$line...\": $(cat "$log")"
done
rm "$HOME/.config/ostil/Config.ini"
start_and_check "$HOME/.config/ostil/Config.ini" "$work/klavin.txt" "$root/usr/bin/Klavin" --simulate

QT_QPA_PLATFORM=offscreen "$root/usr/bin/print_pdf" settings "$HOME/settings.pdf" "$HOME/new.BVS" >"$work/pdf.txt" 2>&1 ||
    fail "print_pdf settings: $(cat "$work/pdf.txt")"
head -c 5 "$HOME/settings.pdf" | grep -q '%PDF-' || fail "print_pdf wrote no PDF"

after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "files written into the unpacked tree: $(diff <(echo "$before") <(echo "$after"))"

# The four file kinds by name, and the settings files opened by their program.
if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
    update-mime-database "$root/usr/share/mime" 2>/dev/null
    printf '[N]\r\n' >"$HOME/sheet.BVL"
    printf '[F]\r\n' >"$HOME/panels.idl"
    printf 'x' >"$HOME/keypad.KDI"
    for pair in "new.BVS x-ostil-settings" "keypad.KDI x-ostil-keypad-settings" \
                "sheet.BVL x-ostil-button-labels" "panels.idl x-ostil-panel-labels"; do
        set -- $pair
        kind=$(XDG_DATA_DIRS="$root/usr/share:/usr/share" gio info -a standard::content-type "$HOME/$1" |
               sed -n 's/.*standard::content-type: //p')
        [ "$kind" = "application/$2" ] || fail "$1 is $kind, not application/$2"
    done
fi
for pair in "x-ostil-settings ostilset.desktop" "x-ostil-keypad-settings klavin.desktop"; do
    set -- $pair
    grep -q "^MimeType=.*application/$1;" "$root/usr/share/applications/$2" || fail "$2 does not open application/$1"
done

if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"
fi
echo "package runs from its unpacked tree"
