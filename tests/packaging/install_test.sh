#!/usr/bin/env bash
# Install and package, as a teacher setting up lab machines uses them: cmake --install into a
# fresh prefix puts the programs, their manual pages, the desktop entry with its icon and the
# docs in the usual places, and the installed programs answer --version; the Debian package
# built by CPack holds the same files under /usr, depends on runtime libraries only, and
# lintian finds no error in it. Its copyright file names what each program carries besides
# our code, and its texts are those of LICENSE and NOTICES.txt.
#
# The version is the one of project() in CMakeLists.txt, and every --version, manual page,
# the package, its file name and its changelog say it.
#
# usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION   (VERSION: the one CMake was configured with)
set -euo pipefail

build=$1
source=$2
version=$(sed -n 's/^project(scatter2d VERSION \([^ )]*\).*/\1/p' "$source/CMakeLists.txt")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ -n "$version" ] || fail "CMakeLists.txt has no project(scatter2d VERSION ...)"
[ "$version" = "$3" ] || fail "CMakeLists.txt says version $version, the build was configured with $3"
command -v lintian >/dev/null || fail "no lintian (scripts/install-deps.sh installs it)"

# The replay tool is linked statically where the static libraries are there (it then needs no
# shared library), and the package then tells lintian why.
static_replay=0
readelf -d "$build/scatter2d-replay" | grep -q NEEDED || static_replay=1

# ---- what is installed: each program of the list's programs/ (the default one as scatter2d,
# another as scatter2d-NAME) with the manual pages and desktop entries of its folder; the
# replay tool and its manual page; the docs and the icon
programs=()     # the installed programs, the replay tool last
pages=()        # their manual pages' names
entries=()      # the desktop entries, as FOLDER_COMMAND:FILE
first=1
while read -r folder; do
  if [[ $folder == programs/* ]]; then
    command=scatter2d
    [ $first = 1 ] || command=scatter2d-$(basename "$folder")
    programs+=("$command")
    for page in "$source/$folder"/*.1; do [ -e "$page" ] && pages+=("$(basename "$page" .1)"); done
    for entry in "$source/$folder"/*.desktop; do [ -e "$entry" ] && entries+=("$command:$(basename "$entry")"); done
  fi
  first=0
done < <(sed -e 's/[[:space:]]*#.*//' -e '/^[[:space:]]*$/d' "$source/programs/list.txt")
[ ${#programs[@]} -gt 0 ] || fail "no program of programs/ in the list"
programs+=(scatter2d-replay)
pages+=(scatter2d-replay)

# ---- cmake --install into a temporary prefix
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
expected_files=$(
  for program in "${programs[@]}"; do echo "bin/$program"; done
  for entry in "${entries[@]}"; do echo "share/applications/${entry#*:}"; done
  for page in "${pages[@]}"; do echo "share/man/man1/$page.1.gz"; done
  echo share/doc/scatter2d/ANALYSIS.md
  echo share/doc/scatter2d/COMPATIBILITY.md
  echo share/doc/scatter2d/NOTICES.txt
  echo share/doc/scatter2d/README.md
  echo share/doc/scatter2d/TEACHERS.md
  echo share/doc/scatter2d/USER.md
  echo share/doc/scatter2d/changelog.gz
  echo share/doc/scatter2d/copyright
  echo share/icons/hicolor/256x256/apps/scatter2d.png
  [ $static_replay = 1 ] && echo share/lintian/overrides/scatter2d
  true
)
expected_files=$(sort <<<"$expected_files")
files=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$files" = "$expected_files" ] || fail "the prefix holds
$files
not
$expected_files"

for program in "${programs[@]}"; do
  out=$(env -u DISPLAY "$prefix/bin/$program" --version) || fail "installed $program --version failed"
  [ "$(head -n 1 <<<"$out")" = "$program $version" ] || fail "installed $program --version says '$out'"
done

# The manual pages read without a warning and carry the version.
for page in "${pages[@]}"; do
  file=$work/$page.1
  gzip -dc "$prefix/share/man/man1/$page.1.gz" >"$file" || fail "$page.1.gz is not gzip"
  warnings=$(groff -ww -z -man "$file" 2>&1) || fail "$page.1 does not format"
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  grep -q "^\.TH .* \"scatter2d $version\"" "$file" || fail "$page.1 does not carry version $version"
  grep -q '@PROJECT_VERSION@' "$file" && fail "$page.1 was not configured"
done

# Each desktop entry starts its folder's installed program and names the installed icon.
[ ${#entries[@]} -gt 0 ] || fail "no program has a desktop entry"
for entry in "${entries[@]}"; do
  command=${entry%%:*}
  desktop=$prefix/share/applications/${entry#*:}
  grep -qx "Exec=$command" "$desktop" || fail "${entry#*:} does not start $command"
  grep -qx 'Icon=scatter2d' "$desktop" || fail "${entry#*:} names no icon scatter2d"
  grep -qx 'Type=Application' "$desktop" || fail "${entry#*:} is no application"
done

# The icon installed is the one the build drew (test_e2e checks that it is cut from the beam).
cmp -s "$prefix/share/icons/hicolor/256x256/apps/scatter2d.png" "$build/icon/scatter2d.png" ||
  fail "the installed icon is not the one the build drew"

# ---- the Debian package
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$work/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$work/package/scatter2d_${version}_${arch}.deb
[ -f "$deb" ] || fail "no package scatter2d_${version}_${arch}.deb: $(ls "$work/package")"
[ "$(dpkg-deb -f "$deb" Package)" = scatter2d ] || fail "the package is called $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package has version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "the package is for $(dpkg-deb -f "$deb" Architecture)"
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort)
[ "$contents" = "$expected_files" ] || fail "the package holds
$contents"
depends=$(dpkg-deb -f "$deb" Depends)
# libpng where a program loads it (the build links it statically where it can).
libraries="libc6 libsdl2"
for program in "${programs[@]}"; do
  if readelf -d "$prefix/bin/$program" | grep -q 'NEEDED.*libpng16'; then
    libraries="$libraries libpng16"
    break
  fi
done
for library in $libraries; do
  grep -Eq "(^|, )$library[-0-9.a-z]*( |,|$)" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
grep -Eq -- '-dev\b|gtest|benchmark|xvfb|xdotool|cmake' <<<"$depends" &&
  fail "the package depends on more than runtime libraries: $depends"


# ---- lintian, Debian's own checks: no error (its warnings and notes are shown here)
lintian_out=$(lintian --fail-on error --display-info --pedantic "$deb" 2>&1) ||
  fail "lintian finds errors in the package:
$lintian_out"
grep -v 'running with root privileges' <<<"$lintian_out" | sed 's/^/lintian: /' || true

# ---- the maintainer, the copyright file and the changelog
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[a-z]+>$' <<<"$maintainer" || fail "the Maintainer is no name and address: $maintainer"
grep -Eiq '\.(example|invalid|test|localhost)>$|noreply|placeholder' <<<"$maintainer" &&
  fail "the Maintainer is a placeholder: $maintainer"
root=$work/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/scatter2d
copyright=$doc/copyright
notices=$source/docs/NOTICES.txt
cmp -s "$doc/NOTICES.txt" "$notices" || fail "the package's NOTICES.txt is not docs/NOTICES.txt"
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in Debian's machine-readable format: $(head -n 1 "$copyright")"
grep -qxF "Upstream-Contact: $maintainer" "$copyright" || fail "the copyright file's contact is not the Maintainer"
words() { tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//'; }
# The paragraph of the copyright file whose first line is FIRST, its continuation lines as text.
paragraph() {
  awk -v first="$1" 'BEGIN { RS = "" } index($0, first "\n") == 1 { print; exit }' "$copyright"
}
body() { sed '1d; s/^ //; s/^\.$//'; }
# Our licence: LICENSE's copyright line for every file, its permission text word for word.
holder=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
[ -n "$holder" ] || fail "LICENSE has no copyright line"
paragraph 'Files: *' | grep -qxF "Copyright: $holder" || fail "the copyright file does not give every file to $holder"
[ "$(paragraph 'License: Expat' | body | words)" = "$(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" | words)" ] ||
  fail "the copyright file's Expat text is not LICENSE's"
# Every licence text of the copyright file, paragraph by paragraph, stands in NOTICES.txt.
notice_words=$(words <"$notices")
licences=$(grep '^License: ' "$copyright" | sed 's/^License: //' | tr ' ' '\n' | grep -vx 'and\|or\|with' | sort -u)
while read -r licence; do
  grep -qxF "License: $licence" "$copyright" || continue  # a name in a Files paragraph
  while IFS= read -r -d $'\x1e' part; do
    [ -z "$(words <<<"$part")" ] && continue
    grep -qF -- "$(words <<<"$part")" <<<"$notice_words" || fail "NOTICES.txt lacks the $licence text: $part"
  done < <(paragraph "License: $licence" | body | awk 'BEGIN { RS = "" } { printf "%s\x1e", $0 }')
done <<<"$licences"

# What each program carries besides our code, as the programs show it, and what the copyright
# file's paragraph for the program (Files: usr/bin/PROGRAM) and NOTICES.txt name.
carries() {  # PART PROGRAM (grep reads all: an early exit would end the pipe with SIGPIPE)
  case $1 in
    'GNU C Library') ! grep -q 'NEEDED.*\[libc\.so' < <(readelf -d "$2") ;;
    libstdc++) ! grep -q 'NEEDED.*\[libstdc++\.so' < <(readelf -d "$2") ;;
    libpng) grep -q 'Application built with libpng-' < <(strings -a "$2") ;;
    zlib) grep -Eq ' (in|de)flate [0-9.]+ Copyright' < <(strings -a "$2") ;;
  esac
}
# (each mark is the one its static library holds, where it is installed)
for library in libpng:/usr/lib/*/libpng16.a zlib:/usr/lib/*/libz.a; do
  for file in ${library#*:}; do
    [ -f "$file" ] || continue
    carries "${library%%:*}" "$file" || fail "${library%%:*} is not seen in its own library $file"
  done
done
for program in "${programs[@]}"; do
  stanza=$(paragraph "Files: usr/bin/$program")
  for part in 'GNU C Library' libstdc++ libpng zlib; do
    named=0
    grep -qF "$part" <<<"$stanza" && named=1
    if carries "$part" "$root/usr/bin/$program"; then
      [ $named = 1 ] || fail "$program carries $part, and the copyright file does not say so"
      grep -qF "$part" "$notices" || fail "$program carries $part, and NOTICES.txt does not name it"
    else
      [ $named = 0 ] || fail "the copyright file says $program carries $part, and it does not"
    fi
  done
done

# The changelog: this version first, signed by the Maintainer.
changelog=$(gzip -dc "$doc/changelog.gz") || fail "changelog.gz is not gzip"
[ "$(head -n 1 <<<"$changelog")" = "scatter2d ($version) unstable; urgency=medium" ] ||
  fail "the changelog starts with $(head -n 1 <<<"$changelog")"
grep -q "^ -- $maintainer  [A-Z][a-z][a-z], " <<<"$changelog" || fail "the changelog is not signed by the Maintainer"

echo "install and package test passed ($(basename "$deb"): Depends: $depends)"
