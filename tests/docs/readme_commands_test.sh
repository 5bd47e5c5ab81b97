#!/bin/bash
# The README's commands work as it shows them: every line of its ```sh blocks is run, as a
# reader who has just done the set-up types it, from a folder that is the source tree with this
# build as its build/ (links to the tree's files, so what a command writes stays in the test's
# folder), and must end with status 0. Not run, each for its reason: the set-up commands
# themselves (this test runs inside make test, after them), make dist (it builds every release
# file, checked by its own test) and whatever needs root (sudo). Each of those must still
# stand in the README, so the list cannot go stale.
#
# The build tree and not a clean clone: a clean clone would build everything again inside
# make test; make fresh-check runs the set-up itself from a fresh clone on a fresh Debian.
#
# usage: readme_commands_test.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
readme="$source_dir/README.md"

not_run=("make run" "make test" "make dist")

work=$(mktemp -d "${TMPDIR:-/tmp}/scatter2d-readme-XXXXXX")
trap 'rm -rf "$work"' EXIT
for entry in "$source_dir"/* "$source_dir"/.clang-format; do
  name=$(basename "$entry")
  case "$name" in build | build-*) continue ;; esac
  ln -s "$entry" "$work/$name"
done
ln -s "$build_dir" "$work/build"
[ -d "$source_dir/build-web" ] && ln -sfn "$source_dir/build-web" "$work/build-web"

# The commands: each line of a ```sh block, its comment cut off where a blank and # start it.
mapfile -t commands < <(awk '
  /^```/ { inside = !inside && $0 == "```sh"; next }
  inside && NF { sub(/[ \t]+#.*$/, ""); if ($0 !~ /^#/) print }
' "$readme")

failures=0
ran=0
for skipped in "${not_run[@]}"; do
  found=0
  for command in "${commands[@]}"; do [ "$command" = "$skipped" ] && found=1; done
  if [ $found = 0 ]; then
    echo "FAIL: '$skipped' is in this test's list of commands not run, but not in the README"
    failures=$((failures + 1))
  fi
done
for command in "${commands[@]}"; do
  skip=0
  for skipped in "${not_run[@]}"; do [ "$command" = "$skipped" ] && skip=1; done
  case "$command" in sudo\ *) skip=1 ;; esac
  if [ $skip = 1 ]; then
    echo "not run: $command"
    continue
  fi
  ran=$((ran + 1))
  if output=$(cd "$work" && bash -o pipefail -c "$command" </dev/null 2>&1); then
    echo "ok: $command"
  else
    status=$?
    echo "FAIL (status $status): $command"
    printf '%s\n' "$output" | head -20 | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
done

# The pictures and data files the commands name (snap beam.png, --data case2.csv), written.
for file in $(printf '%s\n' "${commands[@]}" | grep -oE '[A-Za-z0-9_.-]+\.(png|csv)' | sort -u); do
  if [ ! -s "$work/$file" ]; then
    echo "FAIL: the README's commands name $file, which none of them wrote"
    failures=$((failures + 1))
  fi
done

if [ $ran -lt 3 ]; then
  echo "FAIL: only $ran of the README's commands ran; the README shows how to use the build"
  failures=$((failures + 1))
fi
echo "$ran commands run, $failures failures"
[ $failures = 0 ]
