#!/usr/bin/env bash
# Runs the demo program from the command line on the headless host and checks
# that the capture folder shows what it drew.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'mouse 200 150\nkey a\nwait 2 frames\nkey Up\nwait input\ncapture drawn\nkey Esc\n' > "$work/script"
PC_HOST=headless PC_INPUT="$work/script" PC_CAPTURE="$work/out" "$bin" > "$work/terminal"
for f in drawn.png drawn.video drawn.dac drawn.txt final.png final.txt stdout.txt stderr.txt; do
  [ -s "$work/out/$f" ] || [ "$f" = stdout.txt ] || [ "$f" = stderr.txt ] || { echo "missing $f"; exit 1; }
done
# The PNG is 320 x 200 (width and height in its header at bytes 16..23).
[ "$(od -An -tx1 -j16 -N8 "$work/out/drawn.png" | tr -d ' \n')" = 00000140000000c8 ] || { echo "bad PNG size"; exit 1; }
# The bars: pixel (0,0) is colour 32, pixel (319,0) colour 47.
[ "$(od -An -tu1 -j0 -N1 "$work/out/drawn.video" | tr -d ' ')" = 32 ] || { echo "bad pixel"; exit 1; }
[ "$(od -An -tu1 -j319 -N1 "$work/out/drawn.video" | tr -d ' ')" = 47 ] || { echo "bad pixel"; exit 1; }
grep -q 'key 72,0' "$work/out/drawn.txt" || { echo "key line missing"; cat "$work/out/drawn.txt"; exit 1; }
grep -q 'Demo ended after 1 keys.' "$work/terminal" || { echo "exit text missing"; exit 1; }
# A script that runs out while the program waits ends it with status 125.
printf 'key a\n' > "$work/short"
set +e
PC_HOST=headless PC_INPUT="$work/short" "$bin" > /dev/null 2> "$work/err"
status=$?
set -e
[ $status -eq 125 ] || { echo "status $status"; exit 1; }
grep -q 'ran out' "$work/err"
# An error report reaches the standard error once, before the message of
# the script that ran out while the report waits for a key.
printf 'key a\nkey F10\n' > "$work/stop"
set +e
PC_HOST=headless PC_INPUT="$work/stop" "$bin" > /dev/null 2> "$work/err"
status=$?
set -e
[ $status -eq 125 ] || { echo "stop: status $status"; exit 1; }
[ "$(wc -l < "$work/err")" = 3 ] && sed -n 1p "$work/err" | grep -q '^Illegal function call in module PCDEMO at ' &&
  [ "$(sed -n 2p "$work/err")" = "Hit any key to return to system" ] && sed -n 3p "$work/err" | grep -q 'ran out' ||
  { echo "stop: stderr"; cat "$work/err"; exit 1; }
# A capture folder that cannot be made, or a frame cap that is no number, is
# reported before the program starts.
touch "$work/file"
for setting in "PC_CAPTURE=$work/file/out" "PC_FRAME_CAP=lots"; do
  set +e
  env PC_HOST=headless PC_INPUT="$work/script" "$setting" "$bin" > /dev/null 2> "$work/err"
  status=$?
  set -e
  [ $status -eq 2 ] || { echo "$setting: status $status"; exit 1; }
  grep -q '^headless: ' "$work/err" || { echo "$setting: no message"; cat "$work/err"; exit 1; }
done
echo "1 passed, 0 failed"
