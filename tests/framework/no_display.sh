#!/bin/sh
# Runs the probe without a usable display. Passes when it ends with status 1 and one clear line
# of ours, ended by a line break, instead of the platform's abort; the line suggests nothing that
# would start the program where nobody can see it.
probe=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
case $2 in
  none) env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$probe" >"$out" 2>&1 ;;
  unreachable) env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9753 "$probe" >"$out" 2>&1 ;;
  *) echo "unknown case $2"; exit 2 ;;
esac
status=$?
cat "$out"
[ "$status" -eq 1 ] || { echo "exit status $status, not 1"; exit 1; }
[ "$(wc -l <"$out")" -eq 1 ] || { echo "not exactly one line"; exit 1; }
[ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" = '\n' ] || { echo "no line break at its end"; exit 1; }
grep -q '^Vantrel needs a graphical desktop: ' "$out" || { echo "not our line"; exit 1; }
if grep -qi 'offscreen\|minimal' "$out"; then echo "suggests a platform nobody sees"; exit 1; fi
if [ "$2" = none ]; then
  grep -q 'DISPLAY' "$out" && grep -q 'WAYLAND_DISPLAY' "$out" || { echo "names neither variable"; exit 1; }
fi
