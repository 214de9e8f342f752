#!/usr/bin/env bash
# The game's notifications against a real freedesktop notification server: dunst on a private
# session bus under Xvfb, the game's window run (SDL's offscreen driver) with input scripts that
# move the clock across release days.
#   1. The three kinds arrive with the texts of the language they were sent in, in reading order
#      (Arabic as written in its language file, never shaped for drawing).
#   2. A server that owns its name and never answers (dunst stopped with SIGSTOP) holds neither the
#      quit nor the notifications due: they arrive at the next start once the server answers again.
# Usage: notifications_on_a_real_server.sh GAME ASSETS
set -euo pipefail

game=$(realpath "$1")
assets=$(realpath "$2")

if [[ -z "${ATELIER_INSIDE_TEST_SESSION:-}" ]]; then
  for tool in dbus-run-session Xvfb dunst gdbus timeout; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (deps/debian-packages.txt)"; exit 1; }
  done
  export ATELIER_INSIDE_TEST_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/atelier-real-server-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -CONT "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- what arrived:"; sort -n "$work/arrived" 2>/dev/null || true
  exit 1
}

# A display of our own: Xvfb picks a free number and writes it to the descriptor.
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# dunst hands every notification of the game to a script that writes it down: the server's id
# (which counts up in the order the notifications came in), summary, body. The scripts run side by
# side, so the lines are sorted by that id before they are compared.
cat >"$work/arrived.sh" <<LOG
#!/bin/sh
printf '%s\t%s\t%s\n' "\$DUNST_ID" "\$2" "\$3" >>"$work/arrived"
LOG
chmod +x "$work/arrived.sh"
cat >"$work/dunstrc" <<RC
[global]
    markup = no
    # every notification counts, also one that repeats a notification still on screen
    stack_duplicates = false
[atelier]
    appname = "Atelier"
    script = $work/arrived.sh
RC
touch "$work/arrived"
dunst -config "$work/dunstrc" >"$work/dunst.log" 2>&1 &
dunst_pid=$!
pids+=("$dunst_pid")
owned() {
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.NameHasOwner org.freedesktop.Notifications 2>/dev/null | grep -q true
}
for _ in $(seq 100); do owned && break; sleep 0.1; done
owned || fail "dunst did not take the notification service's name"

mkdir -p "$work/home" "$work/data"
# One run of the game on the same data folder; the script's first line sets the clock. A run ends
# in a few seconds; one that waits for a silent server (two calls of 25 s each without their own
# timeout) does not end within the limit. A small window keeps the drawing cheap on a busy machine.
play() {
  local name=$1 script=$2
  printf '%b' "$script" >"$work/$name.script"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" SDL_VIDEODRIVER=offscreen LANG=C.UTF-8 \
    timeout 40 "$game" --assets "$assets" --data-dir "$work/data" --script "$work/$name.script" \
    --width 640 --height 360 >"$work/$name.log" 2>&1 || fail "run '$name' did not end by itself within 40 s (exit $?)"
}
# The arrival script runs on dunst's side: give it a moment after the run.
arrived_count() { wc -l <"$work/arrived"; }
wait_arrivals() {
  local want=$1
  for _ in $(seq 100); do (($(arrived_count) >= want)) && return 0; sleep 0.1; done
  fail "$want notifications expected, $(arrived_count) arrived"
}
text_of() {  # the text of a language file's element, as written
  sed -n "s:.*<$2>\(.*\)</$2>.*:\1:p" "$assets/Resources/XML/Language$1.xml"
}
expect_arrived() {  # the last three arrivals hold these texts, in the order they fell due
  local got
  got=$(sort -n "$work/arrived" | tail -n 3 | cut -f3)
  [[ "$got" == "$(printf '%s\n%s\n%s' "$1" "$2" "$3")" ]] ||
    fail "$(printf 'expected, in order:\n%s\n%s\n%s\ngot:\n%s' "$1" "$2" "$3" "$got")"
}

# The dates lie years ahead of any real clock, so that only a start-up that sees the script's clock
# finds the notifications due.
# A Monday: the first start asks for the daily reward (a day on), the new items (two days on) and
# the sale (Saturday). Then the player flicks the chooser until Arabic shows and picks it.
play first 'clock 2031-01-06T12:00:00\nwait 60\ntap "ButtonLanguage"\nwait 40\ndrag "_it" 0 425 5\nwait 90\ntap "_ar"\nwait 30\nquit\n'
(($(arrived_count) == 0)) || fail "nothing should have arrived on the first start"

# A week later: the three fell due while the game was closed, in English, and arrive at the start.
play week-2 'clock 2031-01-13T12:00:00\nwait 120\nquit\n'
wait_arrivals 3
expect_arrived "$(text_of _en dailyRewards)" "$(text_of _en newItemRecived)" "$(text_of _en allItemsSake)"

# Another week: the ones sent in Arabic last time.
play week-3 'clock 2031-01-21T12:00:00\nwait 120\nquit\n'
wait_arrivals 6
expect_arrived "$(text_of _ar dailyRewards)" "$(text_of _ar newItemRecived)" "$(text_of _ar allItemsSake)"

# The server stops answering. The next start finds three due; the quit must not wait for them.
kill -STOP "$dunst_pid"
before=$(arrived_count)
play stopped-server 'clock 2031-01-29T12:00:00\nwait 60\nquit\n'
kill -CONT "$dunst_pid"
# A call that timed out may still have reached the server's socket: it shows late, and the next
# start shows it again (the game cannot know whether it was taken; twice is better than never).
sleep 1
late=$(($(arrived_count) - before))

# It answers again: the next start shows what was due and not taken.
play server-back 'clock 2031-01-29T13:00:00\nwait 60\nquit\n'
wait_arrivals $((before + late + 3))
expect_arrived "$(text_of _ar dailyRewards)" "$(text_of _ar newItemRecived)" "$(text_of _ar allItemsSake)"

echo "PASS: the notifications arrived in reading order; a silent server held neither the quit nor them ($late shown late)"
