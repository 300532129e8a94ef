# Shared by the package and copy tests: starting a program offscreen and judging
# its start-up. Source it; the caller defines fail().

# as_user CMD...: runs CMD as an ordinary user. Root may write any folder, so a
# test of a folder the program cannot write runs it as "nobody" when run as root.
# Started in the background (start_and_check), it runs in a subshell of its own:
# exec puts the program in that subshell's place, so that ending it ends the program.
as_user() {
    if [ "$(id -u)" -eq 0 ]; then exec setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
    else exec "$@"; fi
}

# own_by_user FOLDER...: makes folders the ordinary user of as_user may write.
own_by_user() {
    if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$@"; fi
}

# start_and_check MARK OUT CMD...: starts CMD offscreen, waits until the file MARK
# exists (its start-up went through), lets it draw its windows, then ends it. Fails
# when it ended by itself or said that a picture or another file of its own was
# missing (the window layer says so for every picture it cannot load).
start_and_check() {
    local mark=$1 out=$2
    shift 2
    QT_QPA_PLATFORM=offscreen OSTIL_SIM_TIMING=zero "$@" >"$out" 2>&1 &
    local pid=$!
    # However long a busy machine takes to start it, the program either makes MARK
    # or ends; CTest's time-out guards against a hang.
    until [ -f "$mark" ]; do
        kill -0 "$pid" 2>/dev/null || fail "$1 ended at start: $(cat "$out")"
        sleep 0.1
    done
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "$1 ended: $(cat "$out")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    if grep -i "not found\|not readable\|no such file" "$out" >&2; then fail "$1 misses a file of its own"; fi
    return 0
}
