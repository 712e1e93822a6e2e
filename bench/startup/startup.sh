#!/bin/sh
# Start-up time: from exec to the mapped main frame, the program against a wx frame linked
# with the same libraries (bv_startup_reference), in turns, seven of each after one of each to
# warm the caches; prints both medians and their ratio (goal: at most 1.4), and the program's
# median from exec to its start dialog, the moment the author can act. Needs a display:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/startup/startup.sh [build folder]
# The program runs on a copy of its program folder; its start dialog never gets an answer.
set -eu
build=${1:-build}
watch="$build/bench/bv_map_watch"
reference="$build/bench/bv_startup_reference"
for f in "$watch" "$reference" "$build/brimvale/brimvale"; do
  [ -x "$f" ] || { echo "missing $f: build bv_map_watch, bv_startup_reference and brimvale" >&2; exit 2; }
done
folder=$(mktemp -d /tmp/bv_startup.XXXXXX)
trap 'rm -rf "$folder"' EXIT
cp -r "$build/brimvale/." "$folder/"

# The main frame is 800 x 569 at design size and maximised: the splash is smaller.
run() { "$watch" 700 500 "$@"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The start dialog is 520 x 420: it maps over the frame.
program_run() { "$watch" 700 500 --then 400 300 "$folder/brimvale"; }

program_run > /dev/null
run "$reference" > /dev/null
program_times=""
dialog_times=""
reference_times=""
for turn in 1 2 3 4 5 6 7; do
  both=$(program_run)
  program_times="$program_times $(echo "$both" | sed -n 1p)"
  dialog_times="$dialog_times $(echo "$both" | sed -n 2p)"
  reference_times="$reference_times $(run "$reference")"
done
program=$(echo "$program_times" | tr ' ' '\n' | grep . | median)
dialog=$(echo "$dialog_times" | tr ' ' '\n' | grep . | median)
yardstick=$(echo "$reference_times" | tr ' ' '\n' | grep . | median)
echo "program:   $program s (runs:$program_times)"
echo "reference: $yardstick s (runs:$reference_times)"
awk -v p="$program" -v r="$yardstick" 'BEGIN { printf "ratio:     %.2f (goal: at most 1.40)\n", p / r }'
echo "program to its start dialog: $dialog s (runs:$dialog_times)"
