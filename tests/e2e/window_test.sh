#!/usr/bin/env bash
# The game in a real window, used as a person uses it: ropefall runs under a virtual X display
# and is driven with real mouse events. A new player's start-up reaches the home, where the
# tutorial's spotlight and hand point at the fight button; the fight button, tapped through the
# spotlight, enters a battle, a drag through the first puzzle's tutorial hand cuts its rope, the
# battle display's pause button takes a tap and the pause popup's Continue another; then chapter 1
# is played to its result with the mouse (swipes through every puzzle, the first card of every
# spell choice), and the window is captured to PNGs. Started again, the game knows the player:
# two tabs page to their screens and back.
#
#   tests/e2e/window_test.sh <ropefall> <work folder>
#
# Needs Xvfb, xdotool and ImageMagick's import (tools/setup installs them).
set -euo pipefail

game=${1:?"the ropefall executable"}
work=${2:?"a folder for the run"}
rm -rf "$work"
mkdir -p "$work/data"
log="$work/ropefall.log"
shot="$work/window.png"
events="$work/data/analytics_events.jsonl"

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "window test: $tool is missing (run tools/setup)" >&2; exit 1; }
done

xvfb_pid=
game_pid=
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

# A display number nobody uses.
display=
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=:$n; break; fi
done
[[ -n "$display" ]] || { echo "window test: no free display" >&2; exit 1; }
Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Starts ropefall on the run's data folder; at most eight minutes of frames, should anything hang.
start_game() {
  SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --frames 28800 >"$log" 2>&1 &
  game_pid=$!
  window=$(xdotool search --sync --name '^Ropefall$' | head -1)
  [[ -n "$window" ]] || { echo "window test: no window" >&2; exit 1; }
}
stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  # The next start waits for its own window.
  for _ in $(seq 50); do xdotool search --name '^Ropefall$' >/dev/null 2>&1 || break; sleep 0.1; done
}

# Waits until the log holds `text` `count` times (default once).
wait_for() {
  local text=$1 count=${2:-1} seconds=${3:-60}
  for _ in $(seq $((seconds * 10))); do
    if (($(grep -c -F -- "$text" "$log" || true) >= count)); then return 0; fi
    kill -0 "$game_pid" 2>/dev/null || { echo "window test: ropefall ended early" >&2; tail -20 "$log" >&2; exit 1; }
    sleep 0.1
  done
  echo "window test: no \"$text\" after $seconds s" >&2
  tail -20 "$log" >&2
  exit 1
}
# Waits until the analytics file holds an event of that name.
wait_event() {
  local name=$1
  for _ in $(seq 100); do
    grep -q "\"$name\"" "$work/data/analytics_events.jsonl" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "window test: no \"$name\" event" >&2
  tail -20 "$log" >&2
  exit 1
}

# Sleeps $1 milliseconds times `pace` (default 1).
nap() {
  local ms=$(($1 * ${pace:-1}))
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
}

# Presses at the first point, moves to the second in small steps and releases, as a finger does.
# A rope is cut from where the press was seen to where the pointer is held in a later frame, so
# the press, the moves and the release must each last a frame: `pace` slows the whole drag for a
# game that draws few frames a second on a busy machine.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 steps=8
  xdotool mousemove --window "$window" "$x0" "$y0"
  nap 100
  xdotool mousedown 1
  nap 50
  for i in $(seq 1 $steps); do
    xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    nap 30
  done
  nap 50
  xdotool mouseup 1
}

# The colour of the window's pixel at x y, as "r g b".
pixel() {
  import -window "$window" "$work/poll.png" 2>/dev/null || { echo "0 0 0"; return; }
  convert "$work/poll.png" -format '%[fx:int(255*p{'"$1,$2"'}.r)] %[fx:int(255*p{'"$1,$2"'}.g)] %[fx:int(255*p{'"$1,$2"'}.b)]' info:
}
# True when the pixel at x y is orange (the end of the spell choice's title bar) or red (the
# defeat's title bar).
is_orange() { local r g b; read -r r g b < <(pixel "$1" "$2"); ((r > 200 && g > 100 && g < 190 && b < 100)); }
is_red() { local r g b; read -r r g b < <(pixel "$1" "$2"); ((r > 180 && g < 120 && b < 120)); }

click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.15
  xdotool mousedown 1
  sleep 0.12
  xdotool mouseup 1
}

# A new player: the spotlight leaves only the fight button to tap.
start_game
wait_for "the main scene is up"
wait_for "Screen: GamePlayScreen"
sleep 1

click 231 905   # the hero tab, under the spotlight's dark panel
sleep 0.8
if grep -q -F "Screen: HeroScreen" "$log"; then
  echo "window test: the spotlight let a tab through" >&2; exit 1
fi
click 270 748   # the fight button, through the spotlight's hole
wait_event start_chap
wait_event tutorial_complete
wait_for "Battle display shown"

# The first puzzle: the tutorial's hand shows where to swipe, and a drag through it cuts the rope.
wait_for "Cut hint at" 1 120
read -r hx hy < <(grep -o "Cut hint at [0-9]* [0-9]*" "$log" | tail -1 | awk '{print $4, $5}')
sleep 0.8
cut_done() { grep -q '"tutorial_complete","params":{"type":"TutBeginGame"}' "$work/data/analytics_events.jsonl"; }
# A person whose swipe was too quick for the game swipes again, slower.
for pace in 1 3 8; do
  drag "$hx" $((hy - 80)) "$hx" $((hy + 80))
  for _ in $(seq 50); do cut_done && break; sleep 0.1; done
  cut_done && break
  echo "window test: the drag at pace $pace did not cut the rope; swiping again, slower" >&2
done
pace=1
cut_done ||
  { echo "window test: the drag did not cut the tutorial's rope" >&2; tail -20 "$log" >&2; exit 1; }
sleep 1.5
click 45 105    # the battle display's pause button takes the tap
wait_for "Game paused by PausePopup"
import -window "$window" "$work/pause.png"
click 430 825   # the pause popup's Continue
wait_for "Close View: PausePopup"

# Chapter 1 to its result, polled on screen: a spell choice shows its orange title, and its first
# card is bought (or, with no card affordable, all are taken); a defeat shows its red title and is
# revived; otherwise vertical swipes from the top of the puzzle down to its cup cut whatever
# ropes hang there (clear of the pause button and the more-balls button).
picks=0
deadline=$((SECONDS + 420))
until grep -q '"win_chap"\|"lose_chap"' "$events" 2>/dev/null; do
  ((SECONDS < deadline)) || { echo "window test: no result after 7 minutes" >&2; tail -20 "$log" >&2; exit 1; }
  kill -0 "$game_pid" 2>/dev/null || { echo "window test: ropefall ended early" >&2; tail -20 "$log" >&2; exit 1; }
  if is_orange 75 210; then
    ((picks == 0)) && cp "$work/poll.png" "$work/spells.png"
    before=$(grep -c 'buy_spell\|spells_claim' "$events" || true)
    click 105 585  # the first card's buy button
    sleep 1
    (($(grep -c 'buy_spell\|spells_claim' "$events" || true) > before)) || click 270 795  # get all
    picks=$((picks + 1))
    sleep 1.5
  elif is_red 420 150; then
    click 270 686  # revive
    sleep 2
  else
    for x in 110 200 430; do drag "$x" 150 "$x" 720; done
    sleep 0.3
  fi
done
((picks >= 1)) || { echo "window test: no spell choice seen" >&2; exit 1; }
sleep 2
import -window "$window" "$shot"
[[ -s "$shot" ]] || { echo "window test: no capture" >&2; exit 1; }
stop_game

# The same player again: the tutorial is done, every tab answers.
start_game
wait_for "the main scene is up"
wait_for "Screen: GamePlayScreen"
sleep 1
click 231 905   # the hero tab
wait_for "Screen: HeroScreen"
click 62 905    # the shop tab
wait_for "Screen: ShopScreen"
click 147 905   # back to the battle tab
wait_for "Screen: GamePlayScreen" 2
stop_game
echo "window test: the tutorial's fight, a rope cut by a drag, the pause popup, chapter 1 to its result with $picks spell choices, then two screens for a known player; captured $shot"
