#!/usr/bin/env bash
# The runtime folder the program makes for itself where the session gives it
# none: it goes with the program however the program ends, by a signal it can
# catch or by its window closing, and one that a killed run left is removed
# by the next run, while nothing else in the temporary folder is touched:
# another running program's folder, other users' and other programs'
# entries, links and folders open to others.
#
#   check_runtime_folder.sh SHADES
set -euo pipefail
shades=$(realpath "$1")

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
ulimit -c 0  # the signals that dump core leave no core files here

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

folders() { find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'shades-runtime-*' -printf '%f\n' | sort; }

# A shell starts its background commands with SIGINT and SIGQUIT ignored;
# the program starts with every signal at its default, as from a desktop.
default_signals=(python3 -c 'import os, signal, sys
for s in (signal.SIGINT, signal.SIGQUIT, signal.SIGPIPE, signal.SIGXFSZ):
    signal.signal(s, signal.SIG_DFL)
os.execvp(sys.argv[1], sys.argv[1:])')

# Built with AddressSanitizer, the program would have the sanitizer's own
# report take a SIGSEGV sent to it and end with status 1; users' builds have
# no sanitizer, so the signal goes to the program's own handler here too.
sanitizer=()
if ldd "$shades" 2>/dev/null | grep -q libasan; then
    sanitizer=(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0")
fi

# Starts the program on a platform that needs no display and without a
# runtime folder, and waits until it has made its own: sets $pid and $made.
start() {
    local before
    before=$(folders)
    env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen "${sanitizer[@]}" "${default_signals[@]}" "$@" \
        "$shades" >"$work/out.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    made=
    for _ in $(seq 200); do
        made=$(comm -13 <(echo "$before") <(folders) | head -1)
        # Up once it answers: its window is shown.
        [[ -n $made ]] && grep -q '^Threads' "/proc/$pid/status" 2>/dev/null && break
        sleep 0.05
    done
    [[ -n $made ]] || { cat "$work/out.log"; fail "no runtime folder made"; }
    # Something of Qt's or the session's may be put there.
    mkdir -p "$TMPDIR/$made/dconf/deeper"
    touch "$TMPDIR/$made/socket-like" "$TMPDIR/$made/dconf/deeper/user"
    sleep 0.5
}

# Ends the program with a signal and checks it ended by that signal and took
# its folder along.
for signal in TERM INT HUP QUIT USR1 PIPE ALRM SEGV ABRT RTMIN; do
    start
    kill "-$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    expected=$((128 + $(kill -l "$signal")))
    [[ $status == "$expected" ]] || fail "SIG$signal: status $status, expected $expected"
    [[ ! -e $TMPDIR/$made ]] || fail "SIG$signal left $made"
done

# A hangup the program's parent ignores (nohup) leaves it running, folder and all.
start nohup
kill -HUP "$pid"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "an ignored SIGHUP ended the program"
[[ -d $TMPDIR/$made ]] || fail "an ignored SIGHUP removed the folder"
kill -TERM "$pid"
wait "$pid" || true
[[ ! -e $TMPDIR/$made ]] || fail "SIGTERM after an ignored SIGHUP left $made"

# What the next run finds in the temporary folder.
start
kill -KILL "$pid"
wait "$pid" || true
killed=$made
[[ -d $TMPDIR/$killed ]] || fail "SIGKILL took the folder along, which nothing can do"
# One an older version left, which it never locked.
mkdir -m 700 "$TMPDIR/shades-runtime-Old123" "$TMPDIR/shades-runtime-Old123/inner"
touch "$TMPDIR/shades-runtime-Old123/inner/file"
# One that a running program holds: a process of its own that locks it and
# ends, lock and all, when it is killed.
mkdir -m 700 "$TMPDIR/shades-runtime-InUse1"
(exec 9<"$TMPDIR/shades-runtime-InUse1" && flock 9 && exec sleep 60) >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    flock -n "$TMPDIR/shades-runtime-InUse1" true || break
    sleep 0.05
done
# Entries the next run must leave alone.
mkdir -m 755 "$TMPDIR/shades-runtime-Shared"
mkdir -m 700 "$TMPDIR/elsewhere" "$TMPDIR/shades-runtime-Other1x"
touch "$TMPDIR/elsewhere/kept"
ln -s "$TMPDIR/elsewhere" "$TMPDIR/shades-runtime-Link12"
touch "$TMPDIR/shades-runtime-File12"
chmod 600 "$TMPDIR/shades-runtime-File12"
kept=(shades-runtime-InUse1 shades-runtime-Shared shades-runtime-Other1x shades-runtime-Link12
    shades-runtime-File12 elsewhere/kept)
if [[ $(id -u) == 0 ]]; then
    mkdir -m 700 "$TMPDIR/shades-runtime-Nobody"
    chown nobody "$TMPDIR/shades-runtime-Nobody"
    kept+=(shades-runtime-Nobody)
fi
sleep 0.2
start
for gone in "$killed" shades-runtime-Old123; do
    [[ ! -e $TMPDIR/$gone ]] || fail "the next run left $gone"
done
for entry in "${kept[@]}"; do
    [[ -e $TMPDIR/$entry || -L $TMPDIR/$entry ]] || fail "the next run removed $entry"
done
[[ -d $TMPDIR/$made ]] || fail "the next run has no folder of its own"
kill -TERM "$pid"
wait "$pid" || true

[[ $failed == 0 ]] && echo "ok: the runtime folder goes with the program"
exit $failed
