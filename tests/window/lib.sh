# shellcheck shell=bash
# Shared by the window tests (sourced): the program's environment and the test's work folder,
# an X server of the test's own, the program started and its window found by its title, its
# pictures compared with the headless replay's, xdotool's keys and clicks, waits that poll with
# a generous time limit (a slow machine only makes a test slower) and the program's end.
# The program's output goes to program.log in the work folder, the pictures read back from the
# window to shown-*.png.

limit=120  # seconds for anything to appear
pid=       # the program, while it runs
xserver=   # an X server of the test's own, while it runs
temporary= # a work folder removed at the end

cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
  [ -n "$temporary" ] && rm -rf "$temporary"
  true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -f program.log ] && sed 's/^/  program: /' program.log >&2
  exit 1
}

# The start of a test in a window: window_test TITLE WIDTH HEIGHT PROGRAM REPLAY PROBE WORK_DIR
# sets title, width, height (what the window shows), program, replay, probe, work and today;
# the work folder is made anew and entered; the program runs as on a user's desktop (the X11
# video driver), with no sound device needed and no adapter chosen.
window_test() {
  # shellcheck disable=SC2034  # the tests' to use
  title=$1 width=$2 height=$3 program=$4 replay=$5 probe=$6 work=$7
  export SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER SCATTER2D_ADAPTER SCATTER2D_TRACE
  rm -rf "$work"
  mkdir -p "$work"
  cd "$work" || exit 1
  # shellcheck disable=SC2034  # the tests' to use
  today=$(date +%F)
}

# A work folder of the test's own, removed at the end (work).
temporary_work() {
  temporary=$(mktemp -d)
  work=$temporary
}

# A command run as "${without_display[@]}" COMMAND... finds no display to open (a command,
# not a function, so that a program started in the background is $!).
# shellcheck disable=SC2034  # the tests' to use
without_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SCATTER2D_TRACE SDL_VIDEODRIVER=x11
  SDL_AUDIODRIVER=dummy)

# Polls every 0.1 s until the command succeeds; fails with the message after $limit seconds.
wait_until() {
  local message=$1 waited=0
  shift
  until "$@"; do
    [ $waited -lt $((limit * 10)) ] || fail "$message"
    sleep 0.1
    waited=$((waited + 1))
  done
}

# An X server of the test's own (so that it can be ended), on a display number it chooses.
start_x() {
  exec 5< <(exec Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp 2>/dev/null)
  xserver=$!
  local number
  read -r -t "$limit" number <&5 || fail "no X server started"
  export DISPLAY=":$number"
}

stop_x() {
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
  wait "$xserver" 2>/dev/null || true
  xserver=
  exec 5<&-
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
  find_window
}

# The program's window, by its title (window).
find_window() {
  window=$(timeout "$limit" xdotool search --sync --name "^$title\$" | head -n 1) ||
    fail "no window titled \"$title\" within $limit s"
  [ -n "$window" ] || fail "no window titled \"$title\""
}

# xdotool with the arguments, within the time limit.
xdo() {
  timeout "$limit" xdotool "$@" || fail "xdotool $* did not succeed"
}

focus_window() {
  timeout "$limit" xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"
}

# The window point of the screen pixel x y (a screen of width x height pixels), for xdotool:
# mousemove --sync $(window_point X Y) click 1.
window_point() {
  "$probe" point "$window" "$width" "$height" "$1" "$2" || fail "no point in the window for $1, $2"
}

# The program held (SIGSTOP) and let go again: the input sent while it is held waits for it
# in the X connection, and it takes all of it in its next polling pass.
hold_program() { kill -STOP "$pid" || fail "the program cannot be held"; }
release_program() { kill -CONT "$pid" || fail "the program cannot be let go"; }

# Waits until the window shows the picture of $1 (crisp, letterboxed); $2 names the picture.
expect_picture() {
  "$probe" grab "$window" "$width" "$height" "shown-$2.png" "$1" "$limit" ||
    fail "the window does not show the $2 (shown-$2.png, expected $1)"
}

# Waits until the window's title (as the X server holds it for a task bar) is $1.
expect_title() {
  "$probe" title "$window" "$1" "$limit" >title.txt ||
    fail "the window's title is '$(cat title.txt)', not '$1'"
}

program_ended() { ! kill -0 "$pid" 2>/dev/null; }

# Waits for the program to end, failing with the message $1 after $limit seconds; its exit
# status is then in end_status.
await_end() {
  wait_until "$1" program_ended
  end_status=0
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
  wait_until "$2" grep -Eq "$1" program.log
}
