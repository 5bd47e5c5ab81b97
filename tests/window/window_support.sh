# Shared by the window tests: the program under test started and its window found by title,
# its pictures compared with the headless replay's, its end awaited. The test sets program,
# probe, title, width, height and limit (seconds for anything to appear), and sources this
# file in its work directory, where program.log and the shown-*.png pictures go.

pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; true' EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -f program.log ] && sed 's/^/  program: /' program.log >&2
  exit 1
}

# Starts the program with the environment settings given (NAME=VALUE ...), then after -- its
# arguments, and finds its window.
start_program() {
  local settings=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  env "${settings[@]}" "$program" "$@" >program.log 2>&1 &
  pid=$!
  window=$(timeout "$limit" xdotool search --sync --name "^$title\$" | head -n 1) ||
    fail "no window titled \"$title\" within $limit s"
  [ -n "$window" ] || fail "no window titled \"$title\""
}

# Waits until the window shows the picture of $1 (crisp, letterboxed); $2 names the picture.
expect_picture() {
  "$probe" grab "$window" $width $height "shown-$2.png" "$1" "$limit" ||
    fail "the window does not show the $2 (shown-$2.png, expected $1)"
}

# Waits for the program to end, failing with the message $1 after $limit seconds; its exit
# status is then in end_status.
await_end() {
  local waited=0
  end_status=0
  while kill -0 "$pid" 2>/dev/null; do
    [ $waited -lt $((limit * 10)) ] || fail "$1"
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$pid" || end_status=$?
  pid=
}

# Waits for the program to end; it must end with status 0.
expect_exit_zero() {
  await_end "the program did not end after $1"
  [ $end_status -eq 0 ] || fail "exit status $end_status after $1"
}

# Waits until the program's output (program.log) has a line matching the pattern $1 (grep -E);
# $2 says what is missing otherwise.
expect_log() {
  local waited=0
  until grep -Eq "$1" program.log; do
    [ $waited -lt $((limit * 10)) ] || fail "$2"
    sleep 0.1
    waited=$((waited + 1))
  done
}
