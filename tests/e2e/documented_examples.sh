#!/usr/bin/env bash
# Runs the headless examples of README.md and docs/headless.md exactly as they are written, from
# a scratch copy of the build tree's layout (the basin directory copied, the program folders
# linked), and checks what they promise: README's script shows Andrew's observations and exits
# back to galeward.
#   documented_examples.sh SOURCE_DIR BUILD_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1 build_dir=$2 scratch=$3
fail() { echo "FAIL: $*"; exit 1; }

[ -d "$build_dir/basins/atlantic" ] || { echo "skipped: the Atlantic basin directory is not built"; exit 77; }

# The indented lines of README's scripting section: the command, then the example script.
readme_command=$(awk '/^## Scripting a session/{s=1} /^The script holds/{s=0} s && /^    /{print substr($0, 5)}' \
  "$source_dir/README.md")
readme_script=$(awk '/For example, this selects/{s=1; next} /^Details, timing rules/{s=0} s && /^    /{print substr($0, 5)}' \
  "$source_dir/README.md")
headless_command=$(awk '/^```sh/{if (!done) s = 1; next} /^```/{if (s) {s = 0; done = 1}} s' "$source_dir/docs/headless.md")
[ -n "$readme_command" ] || fail "README.md has no scripting command"
[ -n "$readme_script" ] || fail "README.md has no example script"
[ -n "$headless_command" ] || fail "docs/headless.md has no command"

# run_example NAME COMMAND: runs COMMAND from the top of a fresh scratch tree with README's script
# as journey.txt in the basin directory; sets `basin` to that directory.
run_example() {
  local tree="$scratch/$1"
  rm -rf "$tree"
  mkdir -p "$tree/build/basins" "$tree/build/tools"
  cp -r "$build_dir/basins/atlantic" "$tree/build/basins/atlantic"
  ln -s "$build_dir/tools/galeward" "$tree/build/tools/galeward"
  ln -s "$build_dir/src" "$tree/build/src"
  basin="$tree/build/basins/atlantic"
  printf '%s\n' "$readme_script" >"$basin/journey.txt"
  (cd "$tree" && env -u VORTIKAL_HANDED_BACK bash -euo pipefail -c "$2") >"$tree/run.log" 2>&1 ||
    fail "$1: the example failed: $(cat "$tree/run.log")"
  grep -q "back from the History Function" "$tree/run.log" || fail "$1: no hand-back to galeward"
  grep -q "Hurricane ANDREW" "$basin/out/andrew.txt" || fail "$1: out/andrew.txt does not show ANDREW"
  grep -q " 081692  1800" "$basin/out/andrew.txt" || fail "$1: out/andrew.txt has not Andrew's first fix"
  [ ! -e "$basin/TEMP.DAT" ] && [ ! -e "$basin/TEMP2.DAT" ] || fail "$1: the listing files were left behind"
}

run_example readme "$readme_command"
run_example headless-doc "$headless_command"
echo "both documented examples ran"
