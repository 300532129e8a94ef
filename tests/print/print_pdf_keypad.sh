#!/usr/bin/env bash
# print_pdf keypad, run as a user runs it: a keypad settings file made by ostilctl
# becomes a PDF without a dialog; a missing or foreign file is refused and leaves no PDF.
set -uo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAILED: $*"; exit 1; }

"$bin/ostilctl" keypad new keypad.KDI >/dev/null || fail "ostilctl keypad new"
"$bin/print_pdf" keypad out.pdf keypad.KDI --lang English.lng || fail "print_pdf keypad exited $?"
[ "$(head -c 5 out.pdf)" = "%PDF-" ] || fail "out.pdf is not a PDF"

"$bin/print_pdf" keypad missing.pdf absent.KDI 2>err.txt
[ $? -eq 1 ] || fail "a missing file does not exit 1"
grep -q "absent.KDI" err.txt || fail "the message does not name the file"
[ ! -e missing.pdf ] || fail "a PDF was written for a missing file"

"$bin/print_pdf" keypad foreign.pdf keypad.BVS 2>/dev/null
[ $? -eq 2 ] || fail "a file that is not .KDI is not a usage error"
"$bin/print_pdf" --help | grep -q "keypad OUT.pdf FILE.KDI" || fail "--help does not document keypad"
echo "print_pdf keypad: all passed"
