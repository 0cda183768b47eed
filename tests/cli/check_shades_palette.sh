#!/usr/bin/env bash
# Runs the built shades-palette as a user would: from a shell, its output into
# a pipe, a file or a terminal, and checks what it prints and how it exits.
# Usage: check_shades_palette.sh PROGRAM GPL_FIXTURE
set -uo pipefail
program=$1 fixture=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A GIMP palette: the header, its name and columns, then "R G B name" rows.
"$program" '#4682B4' --format gpl >"$work/out.gpl" 2>"$work/err"
status=$?
[[ $status -eq 0 ]] || fail "gpl: exit status $status: $(cat "$work/err")"
[[ ! -s $work/err ]] || fail "gpl: wrote to standard error: $(cat "$work/err")"
[[ $(sed -n 1p "$work/out.gpl") == 'GIMP Palette' ]] || fail "gpl: no GIMP Palette header"
grep -qx 'Name: 色阶 #4682B4 深度 0' "$work/out.gpl" || fail "gpl: no Name line"
grep -qE '^Columns: [0-9]+$' "$work/out.gpl" || fail "gpl: no Columns line"
rows=$(grep -cE '^ *[0-9]{1,3} +[0-9]{1,3} +[0-9]{1,3}[[:space:]]+[^[:space:]]' "$work/out.gpl")
[[ $rows -eq 141 ]] || fail "gpl: $rows colour rows, not 19 swatches + 60 + 60 cells + 2 previews"
# The same bytes as the export's pinned file, which GIMP loads in the
# consumers tests.
cmp -s "$work/out.gpl" "$fixture" || fail "gpl: not the bytes of $fixture"

# A usage error: status 2, nothing on standard output.
"$program" --no-such-option '#4682B4' >"$work/out" 2>"$work/err"
status=$?
[[ $status -eq 2 ]] || fail "unknown option: exit status $status"
[[ ! -s $work/out && -s $work/err ]] || fail "unknown option: output on the wrong stream"

# A standard output that cannot take the palette: status 1 with the reason.
"$program" '#4682B4' >/dev/full 2>"$work/err"
status=$?
[[ $status -eq 1 ]] || fail "full standard output: exit status $status"
grep -qx 'shades-palette: 无法写出标准输出：设备上没有剩余空间' "$work/err" ||
    fail "full standard output: $(cat "$work/err")"
"$program" '#4682B4' --output /dev/full 2>"$work/err"
status=$?
[[ $status -eq 1 ]] || fail "--output /dev/full: exit status $status"
grep -qx 'shades-palette: 无法写入 “/dev/full”：设备上没有剩余空间' "$work/err" ||
    fail "--output /dev/full: $(cat "$work/err")"

# A reader that has gone: status 1, no message, no death by SIGPIPE. The
# FIFO is opened for reading and writing, then for writing, and its only
# reader closed before the program starts.
mkfifo "$work/fifo"
exec 3<>"$work/fifo" 4>"$work/fifo" 3<&-
"$program" '#4682B4' >&4 2>"$work/err"
status=$?
exec 4>&-
[[ $status -eq 1 ]] || fail "closed pipe: exit status $status, not 1"
[[ ! -s $work/err ]] || fail "closed pipe: a message: $(cat "$work/err")"

# Standard output by name, by "-" and through /dev/stdout: the same bytes
# into the pipe, and /dev/stdout still what it was.
"$program" '#4682B4' --format gpl --output - | cmp -s - "$fixture" || fail "--output -: not the palette"
"$program" '#4682B4' --format gpl --output /dev/stdout | cmp -s - "$fixture" ||
    fail "--output /dev/stdout: not the palette"
[[ -L /dev/stdout ]] || fail "--output /dev/stdout: /dev/stdout is no longer a link"

# The binary format goes to a pipe, but never to a terminal.
[[ $("$program" --format ase '#4682B4' | head -c 4) == ASEF ]] || fail "ase: not into a pipe"
script -qec "'$program' --format ase '#4682B4'; echo \"status=\$?\"" /dev/null >"$work/tty" 2>&1
grep -q 'status=2' "$work/tty" || fail "ase to a terminal: $(cat "$work/tty")"
grep -q ASEF "$work/tty" && fail "ase to a terminal: the bytes reached it"
script -qec "'$program' --format gpl '#4682B4' | head -1; '$program' --format ase --output '$work/t.ase' '#4682B4'" \
    /dev/null >"$work/tty" 2>&1 || fail "ase from a terminal into a file: $(cat "$work/tty")"
[[ $(head -c 4 "$work/t.ase") == ASEF ]] || fail "ase from a terminal into a file: not written"

# Colours one a line through a pipe, and from a file that standard input
# is: each as alone, the unreadable line told of by its number, status 2.
printf '#4682B4\r\nsteelblue\n0\n' | "$program" --describe --format json - >"$work/out" 2>"$work/err"
status=$?
[[ $status -eq 2 ]] || fail "colours from a pipe: exit status $status"
grep -q '^shades-palette: 第 2 行：无法读取颜色 “steelblue”：' "$work/err" ||
    fail "colours from a pipe: $(cat "$work/err")"
[[ $(grep -c '"HTML"' "$work/out") -eq 2 && $(grep -c '^null,$' "$work/out") -eq 1 ]] ||
    fail "colours from a pipe: $(head -c 300 "$work/out")"
printf '#4682B4\n' >"$work/colours"
"$program" --describe - <"$work/colours" | cmp -s - <("$program" --describe '#4682B4') ||
    fail "colours from a file: not the colour's description"
"$program" --describe - <"$work" >/dev/null 2>"$work/err"
status=$?
[[ $status -eq 1 ]] && grep -q '^shades-palette: 无法读取标准输入：' "$work/err" ||
    fail "a folder for standard input: status $status, $(cat "$work/err")"

# --help and --version on standard output with status 0.
"$program" --help | grep -q -- '--format' || fail "--help says nothing of --format"
[[ $("$program" --version) =~ ^shades-palette\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version"

# No Qt anywhere among the libraries it loads.
if ldd "$program" | grep -qi qt; then
    fail "links Qt: $(ldd "$program" | grep -i qt)"
fi

exit $failed
