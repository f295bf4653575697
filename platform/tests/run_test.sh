#!/usr/bin/env bash
# The newcomer's entry: ./run alone lists every program of the suite with its
# state and ends with status 0; an unknown name is refused with the list; the
# README opens with its title, one sentence, then the two commands.
set -euo pipefail
top=$1
cd "$top"
fail() { echo "FAIL: $*"; exit 1; }
out=$(./run) || fail "./run alone: status $?"
suite=(vork quarmel stamplex glidrex trimvell blockwalk trishade raysolid_boxes raysolid_cube raysolid_bands
       raysolid_mesh raysolid_density gloamjar murkbeads firetunnel sinefire sinejulia solvarde ferrow)
for p in "${suite[@]}" pcdemo; do
  line=$(grep -E "^  $p " <<< "$out") || fail "$p is not listed"
  if grep -qs "suite_program(NAME $p " */CMakeLists.txt */*/CMakeLists.txt; then
    grep -qE "(built|not built yet \(./run $p builds it\))$" <<< "$line" || fail "$p: $line"
  else
    grep -q "not written yet$" <<< "$line" || fail "$p: $line"
  fi
done
[ "$(grep -c '^  [a-z]' <<< "$out")" = 20 ] || fail "the list holds other lines"
set +e
./run no_such_program > /tmp/run_test.$$ 2>&1
status=$?
set -e
grep -q "no program 'no_such_program'" /tmp/run_test.$$ && grep -q '^  vork ' /tmp/run_test.$$ || fail "unknown name"
rm -f /tmp/run_test.$$
[ $status -eq 2 ] || fail "unknown name: status $status"
mapfile -t head < <(head -6 README.md)
[[ ${head[0]} == "# "* ]] && [ -z "${head[1]}" ] && [[ ${head[2]} == *. ]] && [ -z "${head[3]}" ] &&
  [ "${head[4]}" = "    ./run vork" ] && [ "${head[5]}" = "    ./test" ] || fail "the README's opening"
! grep -qE '^(<<<<<<<|>>>>>>>) ' README.md || fail "the README holds merge markers"
echo "1 passed, 0 failed"
