#!/usr/bin/env bash
# make help lists every target of the Makefile, each once with a line saying what it does, and
# every target the Makefile declares phony has such a line; a bare make still runs the program.
#
# usage: make_help_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

help=$(make -s -C "$source_dir" --no-print-directory help)
phony=$(sed -n 's/^\.PHONY: *//p' "$source_dir/Makefile" | tr ' ' '\n' | sed '/^$/d' | sort)
listed=$(awk '{ print $1 }' <<<"$help" | sort)
[ "$listed" = "$phony" ] || fail "make help lists '$(echo $listed)', the phony targets are '$(echo $phony)'"
[ "$(uniq -d <<<"$listed")" = "" ] || fail "a target is listed twice"
while read -r target text; do
  [ -n "$text" ] || fail "make help says nothing of $target"
done <<<"$help"
# Every rule of the Makefile is a phony target, so none is left out of the help.
rules=$(sed -n 's/^\([a-z][a-z-]*\):.*/\1/p' "$source_dir/Makefile" | sort)
[ "$rules" = "$phony" ] || fail "the rules '$(echo $rules)' are not the phony targets '$(echo $phony)'"
[ "$(make -s -C "$source_dir" --no-print-directory -n | head -1)" = "$(make -s -C "$source_dir" --no-print-directory -n run | head -1)" ] ||
  fail "a bare make does not run the program"
echo "make help lists $(wc -l <<<"$help") targets"
