#!/usr/bin/env bash
# The physics library's object files: no writable data of namespace scope (no symbol in the
# data or zero-initialised sections, D d B b, nor a unique global, u), and of the platform
# only the number types and their maths referred to (nothing of the graphics library, the
# machine's services or the file writer; nothing of any other namespace, the screen library's,
# the backends' or a program's, at all). Names the compiler or a sanitizer makes for itself (., __) are its own.
#
# usage: physics_objects_test.sh NM LIBRARY.a
set -euo pipefail
nm=$1
library=$2
fail=0
data=$("$nm" -C "$library" | awk 'NF >= 3 && $2 ~ /^[DdBbu]$/ { $1 = ""; $2 = ""; print }' |
  sed 's/^ *//' | grep -v -E '^(\.|__|_GLOBAL_)' || true)
if [ -n "$data" ]; then
  echo "writable data in the physics library:"
  echo "$data"
  fail=1
fi
needed=$("$nm" -C --undefined-only "$library" | awk 'NF >= 2 { $1 = ""; print }' | sed 's/^ *//' | sort -u)
numbers='^platform::((soft|decimal|formula)::|Real|Extended|ThrowRealRangeError|UsableProcessors|Sqrt|Exp|Ln|Sin|Cos|ArcTan|NearbyInt|SetExtendedPrecision)'
# Of any other namespace (the screen library's, a program's, ...) nothing at all; the standard
# library and the compiler's run-time are the language's.
outside=$(grep -E '^[A-Za-z_][A-Za-z0-9_]*::' <<<"$needed" |
  grep -v -E '^(std|__gnu_cxx|__cxxabiv1|physics)::' | grep -v -E "$numbers" || true)
if [ -n "$outside" ]; then
  echo "the physics library refers to more than the number types:"
  echo "$outside"
  fail=1
fi
if ! grep -q '^physics::' <<<"$("$nm" -C --defined-only "$library" | awk 'NF >= 3 { $1 = ""; $2 = ""; print }' | sed 's/^ *//')"; then
  echo "no physics:: symbol found in $library: the check read nothing"
  fail=1
fi
exit $fail
