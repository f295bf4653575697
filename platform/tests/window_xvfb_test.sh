#!/usr/bin/env bash
# The demo program on the window host under Xvfb.  Real X key events and a
# mouse click go in; each capture, taken when the program waits for its next
# key, must hold what the headless host records for the same input (so the
# program got the right codes and the pointer's position), and the window's
# rendering must equal the headless picture, scaled.  Then the window is
# closed while the program waits: it ends with status 255 and its exit text.
# Usage: window_xvfb_test.sh PCDEMO WINDOW_COMPARE.  Exit status 77: no Xvfb.
set -euo pipefail
demo=$1
compare=$2
if ! command -v Xvfb > /dev/null; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
command -v xdotool > /dev/null || { echo "xdotool is not installed"; exit 1; }
command -v import > /dev/null || { echo "ImageMagick's import is not installed"; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
  wait 2> /dev/null || true
  [ -n "${WINDOW_TEST_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.err; do [ -s "$f" ] && { echo "== $f"; cat "$f"; }; done; exit 1; }

# Xvfb picks a free display number and writes it to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.err" &
pids+=($!)
for _ in $(seq 100); do grep -q . "$work/display" 2> /dev/null && break; sleep 0.05; done
grep -q . "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

# The keys: X key names, script key names, and what the demo shows for them.
x_keys=(Up shift+b ctrl+c alt+x F1 KP_Home exclam Return)
script_keys=(Up Shift+b Ctrl+c Alt+x F1 Home '!' Enter)
shown=("key 72,0" "key 48,66" "key 46,3" "key 45,0" "key 59,0" "key 71,0" "key 2,33" "key 28,13")
mouse_x=301 mouse_y=121        # driver coordinates the click lands on

# The window run: every capture when the program waits for a key again.
{
  echo "wait input"; echo "capture text"
  echo "wait input"; echo "capture bars"
  for i in "${!x_keys[@]}"; do echo "wait input"; echo "capture k$i"; done
} > "$work/window.script"
# The same input as a script for the headless host.
{
  echo "wait input"; echo "capture text"
  echo "key a"; echo "wait input"; echo "capture bars"
  echo "mouse $mouse_x $mouse_y"; echo "click left"
  for i in "${!script_keys[@]}"; do echo "key ${script_keys[$i]}"; echo "wait input"; echo "capture k$i"; done
  echo "key Esc"
} > "$work/headless.script"

PC_HOST=window PC_INPUT="$work/window.script" PC_CAPTURE="$work/win" \
  timeout 60 "$demo" > "$work/window.out" 2> "$work/window.err" &
demo_pid=$!
pids+=($demo_pid)

await_capture() {
  for _ in $(seq 200); do
    [ -e "$work/win/$1.window.png" ] && return 0
    kill -0 $demo_pid 2> /dev/null || break
    sleep 0.05
  done
  fail "no capture $1 from the window"
}

wid=$(timeout 10 xdotool search --sync --name '^pcdemo$' | head -1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The view: the largest whole multiple of 320 x 240 in the window, centred.
scale=$(( WIDTH / 320 < HEIGHT / 240 ? WIDTH / 320 : HEIGHT / 240 ))
vw=$(( 320 * scale )) vh=$(( 240 * scale ))
vx=$(( (WIDTH - vw) / 2 )) vy=$(( (HEIGHT - vh) / 2 ))
xdotool mousemove --window "$wid" 5 5
xdotool windowfocus --sync "$wid" 2> /dev/null || true

await_capture text
xdotool key a
await_capture bars
xdotool mousemove --window "$wid" $(( vx + (mouse_x * vw + 639) / 640 )) $(( vy + (mouse_y * vh + 199) / 200 ))
xdotool click 1
for i in "${!x_keys[@]}"; do
  xdotool key "${x_keys[$i]}"
  await_capture "k$i"
done
# What the window shows on the screen, presented a changed part at a time,
# is the last picture scaled, also after the window changed its size.
last=k$(( ${#x_keys[@]} - 1 ))
screenshot() {
  sleep 0.3
  import -window "$wid" "$work/$1.png" 2>> "$work/import.err" || fail "no screenshot $1"
}
screenshot shown
xdotool windowsize "$wid" 700 500
screenshot resized
xdotool key Escape
for _ in $(seq 200); do kill -0 $demo_pid 2> /dev/null || break; sleep 0.05; done
wait $demo_pid || fail "the window run ended with status $?"

PC_HOST=headless PC_INPUT="$work/headless.script" PC_CAPTURE="$work/head" \
  timeout 60 "$demo" > "$work/headless.out" 2> "$work/headless.err" || fail "headless run failed"

names=(text bars)
for i in "${!x_keys[@]}"; do names+=("k$i"); done
names+=(final)
for n in "${names[@]}"; do
  for kind in video dac txt; do
    cmp -s "$work/win/$n.$kind" "$work/head/$n.$kind" || fail "$n.$kind differs from the headless run"
  done
  "$compare" "$work/head/$n.png" "$work/win/$n.window.png" > /dev/null 2>> "$work/compare.err" ||
    fail "the window's rendering of $n is not the headless picture scaled"
done
for i in "${!x_keys[@]}"; do
  grep -q "${shown[$i]}" "$work/win/k$i.txt" || fail "X key ${x_keys[$i]}: expected '${shown[$i]}'"
done
# The demo marks the pointer's position (x / 2, y) when it reads a key.
[ "$(od -An -tu1 -j $(( mouse_y * 320 + mouse_x / 2 )) -N1 "$work/win/k0.video" | tr -d ' ')" = 15 ] ||
  fail "the click's position did not reach the program"
grep -q "Demo ended after ${#x_keys[@]} keys." "$work/window.out" || fail "exit text missing"
for shot in shown resized; do
  "$compare" "$work/head/$last.png" "$work/$shot.png" $mouse_x $mouse_y > /dev/null 2>> "$work/compare.err" ||
    fail "the window on the screen ($shot) is not the last picture scaled"
done

# Closing the window (here by the signal SDL turns into a quit) while the
# program waits for a key ends it with status 255 and leaves its text.
PC_HOST=window timeout 30 "$demo" > "$work/close.out" 2> "$work/close.err" &
demo_pid=$!
pids+=($demo_pid)
timeout 10 xdotool search --sync --name '^pcdemo$' > /dev/null || fail "no window for the close run"
sleep 0.3
kill -TERM $demo_pid
set +e
wait $demo_pid
status=$?
set -e
[ $status -eq 255 ] || fail "closing the window: status $status, expected 255"
grep -q "Platform demo. Press a key." "$work/close.out" || fail "closing the window: exit text missing"

# An error report goes to the standard error as it is shown, and the title
# says that the program stopped and waits for a key; a key then ends it.
PC_HOST=window timeout 30 "$demo" > "$work/stop.out" 2> "$work/stop.err" &
demo_pid=$!
pids+=($demo_pid)
wid=$(timeout 10 xdotool search --sync --name '^pcdemo$' | head -1) || fail "no window for the stop run"
xdotool windowfocus --sync "$wid" 2> /dev/null || true
xdotool key a
sleep 0.3
xdotool key F10
for _ in $(seq 100); do grep -q 'Illegal function call' "$work/stop.err" && break; sleep 0.05; done
grep -q '^Illegal function call in module PCDEMO at address ' "$work/stop.err" ||
  fail "the report did not reach the standard error while the program waits"
grep -q '^Hit any key to return to system$' "$work/stop.err" || fail "the prompt did not reach the standard error"
for _ in $(seq 100); do xdotool getwindowname "$wid" | grep -q stopped && break; sleep 0.05; done
[ "$(xdotool getwindowname "$wid")" = "pcdemo - stopped with an error report: press a key" ] ||
  fail "title: $(xdotool getwindowname "$wid")"
kill -0 $demo_pid 2> /dev/null || fail "the program did not wait for a key after its report"
xdotool key space
set +e
wait $demo_pid
status=$?
set -e
[ $status -eq 5 ] || fail "after the report: status $status, expected 5"
[ "$(grep -c 'Illegal function call' "$work/stop.err")" = 1 ] || fail "the report was written twice"
echo "window host under Xvfb: ${#names[@]} captures agree with the headless host"
