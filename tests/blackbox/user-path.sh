#!/usr/bin/env bash
# The way a person goes through the program, on a real X display, checked on the transmitter.
#
#   user-path.sh PARMIX PARMIX_EMULATOR PARMIX_CLI OUT_DIR
#
# An emulated KV 73000 starts on a pseudo-terminal with the tag "TANK 7" and the range 0 ... 250 °C.
# The program runs under Xvfb with openbox, in German, on that port, and is driven only with
# xdotool's mouse clicks and key presses at the controls' places:
#   1. the selection window: click the VEXA-K730-Uni (KV 73000) item, then "Gerät auswählen";
#   2. the device window: "Aus dem Gerät laden"; the transfer window comes and goes by itself;
#   3. a new measuring-point tag is typed into the tag field;
#   4. "Im Gerät speichern"; the transfer window waits; its "starten" is clicked; it goes by itself;
#   5. the device window is closed (Alt+F4, "Nein" to saving a file), then the selection window
#      ("Programm beenden"), and the program must end;
#   6. parmix-cli reads the transmitter back: it must hold the new tag and still the range end of
#      250 °C. Only a completed load puts 250 into the window, so a write of the window's own
#      defaults (a load that did not happen) is caught as well.
#
# OUT_DIR gets the logs of the program, the emulator and the display, and at a failure a screenshot
# of the whole display (its path is printed). Every wait is bounded; the whole run takes about half
# a minute.
set -uo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 PARMIX PARMIX_EMULATOR PARMIX_CLI OUT_DIR" >&2
  exit 2
fi
PARMIX=$1
EMULATOR=$2
CLI=$3
OUT=$4
SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)

for program in "$PARMIX" "$EMULATOR" "$CLI"; do
  if [ ! -x "$program" ]; then
    echo "user-path: $program is not an executable program (build parmix, parmix-emulator and parmix-cli first)" >&2
    exit 1
  fi
done

# The desktop this test needs. A missing tool is a failure with its package named, never a skip:
# a machine without them would otherwise pass without having driven the program at all.
missing=()
need() { command -v "$1" >/dev/null 2>&1 || missing+=("$1 (Debian package $2)"); }
need Xvfb xvfb
need openbox openbox
need xdotool xdotool
need import imagemagick
if [ ${#missing[@]} -gt 0 ]; then
  echo "user-path: missing tools: ${missing[*]}; scripts/install-deps.sh installs them" >&2
  exit 1
fi

mkdir -p "$OUT" || exit 1
rm -f "$OUT"/*.png "$OUT"/*.log "$OUT"/*.json
WORK=$(mktemp -d "${TMPDIR:-/tmp}/parmix-user-path.XXXXXX") || exit 1

# ---- Processes: everything started here is ended here, also after a failure -----------------------

PIDS=() # in the order started; ended in reverse
stop_process() {
  local pid=$1 i
  kill "$pid" 2>/dev/null || return 0
  for i in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
cleanup() {
  local i
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    stop_process "${PIDS[i]}"
  done
  rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

STEP="start"
step() {
  STEP=$1
  echo "user-path: $STEP"
}

# The whole display as a picture, for a person to look at.
screenshot() {
  local file="$OUT/$1.png"
  if [ -n "${DISPLAY:-}" ] && import -display "$DISPLAY" -window root "$file" 2>/dev/null; then
    echo "user-path: screenshot $file"
  fi
}

fail() {
  echo "user-path: FAILED at \"$STEP\": $*" >&2
  screenshot "failure"
  if [ -s "$OUT/parmix.log" ]; then
    echo "---- last lines of $OUT/parmix.log" >&2
    tail -n 30 "$OUT/parmix.log" >&2
  fi
  exit 1
}

# ---- The display and its window manager ---------------------------------------------------------

# Xvfb picks a free display number itself and tells it on the descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$WORK/display" >"$OUT/xvfb.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start (see $OUT/xvfb.log)"
export DISPLAY=":$(head -n 1 "$WORK/display")"
echo "user-path: display $DISPLAY"

# The program's and the window manager's own folders, so nothing of the user's is read or written.
export HOME="$WORK/home"
export XDG_CONFIG_HOME="$WORK/config"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# No session bus: nothing may start one on this display and leave it running.
export DBUS_SESSION_BUS_ADDRESS="disabled:"

openbox --sm-disable >"$OUT/openbox.log" 2>&1 &
PIDS+=($!)
# The desktop count is answered once a window manager runs on the display.
for _ in $(seq 50); do
  xdotool get_num_desktops >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool get_num_desktops >/dev/null 2>&1 || fail "openbox did not start (see $OUT/openbox.log)"

# ---- The transmitter ----------------------------------------------------------------------------

step "emulated KV 73000 with tag TANK 7 and range 0 ... 250 °C"
"$CLI" new --kind 73000 -o "$WORK/start.dat" >/dev/null || fail "parmix-cli new failed"
"$CLI" set "$WORK/start.dat" MessStelle="TANK 7" MbEnde=250 >/dev/null || fail "parmix-cli set failed"
PORT="$WORK/ttyKV"
"$EMULATOR" --kind 73000 --config "$WORK/start.dat" --link "$PORT" >"$OUT/emulator.out.log" 2>"$OUT/emulator.log" &
EMULATOR_PID=$!
PIDS+=($EMULATOR_PID)
for _ in $(seq 50); do
  [ -e "$PORT" ] && break
  sleep 0.1
done
[ -e "$PORT" ] || fail "parmix-emulator did not open $PORT (see $OUT/emulator.log)"

# ---- The program --------------------------------------------------------------------------------

# Its settings (QSettings, native format: an INI file on Linux): German texts, the emulator's port,
# no About window and no port dialog at start, no identification at start (the port is not yet
# confirmed), the selection window at a known place and size.
mkdir -p "$XDG_CONFIG_HOME/Korvath"
cat >"$XDG_CONFIG_HOME/Korvath/Parmix.conf" <<EOF
[General]
Language=de
StartInfo=0
COMdialog=0
COMconfirmed=0
Port=$PORT
PosX=40
PosY=40
DimX=600
DimY=400
EOF

# The test build runs the suite on the offscreen platform; this test is about the real window
# system. Pixels are the design's: no scaling, so the controls are where the windows place them.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb
export QT_ENABLE_HIGHDPI_SCALING=0
export LSAN_OPTIONS="suppressions=$SOURCE_DIR/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

"$PARMIX" >"$OUT/parmix.log" 2>&1 &
PARMIX_PID=$!
PIDS+=($PARMIX_PID)

parmix_running() { kill -0 "$PARMIX_PID" 2>/dev/null; }

# ---- Windows ------------------------------------------------------------------------------------

# The first shown window whose title matches the extended regular expression, or nothing.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

# wait_window VARIABLE TITLE_REGEX SECONDS: sets VARIABLE to the window's id once it is shown.
wait_window() {
  local id i
  for ((i = 0; i < $3 * 10; i++)); do
    id=$(window_named "$2")
    if [ -n "$id" ]; then
      printf -v "$1" '%s' "$id"
      return 0
    fi
    parmix_running || fail "the program ended (see $OUT/parmix.log)"
    sleep 0.1
  done
  return 1
}

# wait_gone TITLE_REGEX SECONDS: true once no shown window has that title.
wait_gone() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    [ -z "$(window_named "$1")" ] && return 0
    parmix_running || fail "the program ended (see $OUT/parmix.log)"
    sleep 0.1
  done
  return 1
}

# Sets WIDTH and HEIGHT to the size of a window's inside (without the window manager's frame).
window_size() {
  local line
  WIDTH=""
  HEIGHT=""
  while IFS= read -r line; do
    case $line in
      WIDTH=*) WIDTH=${line#WIDTH=} ;;
      HEIGHT=*) HEIGHT=${line#HEIGHT=} ;;
    esac
  done < <(xdotool getwindowgeometry --shell "$1" 2>/dev/null)
  [ -n "$WIDTH" ] && [ -n "$HEIGHT" ] || fail "no geometry for window $1"
}

# Sets PLACE to the position of a window's inside on the screen, as "X,Y".
window_place() {
  local line x="" y=""
  while IFS= read -r line; do
    case $line in
      X=*) x=${line#X=} ;;
      Y=*) y=${line#Y=} ;;
    esac
  done < <(xdotool getwindowgeometry --shell "$1" 2>/dev/null)
  [ -n "$x" ] && [ -n "$y" ] || fail "no position for window $1"
  PLACE="$x,$y"
}

# click WINDOW X Y: a left click at a point inside the window, as a person's pointer would.
click() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.15 click 1 || fail "xdotool could not click in window $1"
  sleep 0.15
}

MAIN_TITLE='^Parmix :: Korvath Instruments$'
DEVICE_TITLE='^Parmix :: VEXA-K730-Uni'
# The transfer window and the question window are both called just "Parmix"; they never show at
# the same time.
SMALL_TITLE='^Parmix$'

# ---- 1. The selection window ----------------------------------------------------------------------

step "1. selection window: choose the KV 73000 and open it"
# The first start of a sanitized Qt program takes a few seconds.
wait_window MAIN "$MAIN_TITLE" 30 || fail "the selection window did not appear within 30 s"
window_size "$MAIN"
sleep 0.3 # placed by the window manager
window_place "$MAIN"
MAIN_PLACE=$PLACE
# The list starts 12 px inside the client area, below the menu bar; its items sit in cells of
# 150 x 108 in name order, the VEXA-K730-Uni (KV 73000) first. The middle of the first cell is hit
# for any menu bar height up to about 50 px.
click "$MAIN" 93 94
# The buttons' row starts 76 px above the window's bottom (the list ends 100 px above the bottom
# of the client area and status bar); "Gerät auswählen" at its left, "Programm beenden" at its
# right, each at least 120 px wide. The start button is enabled only while an item is selected.
click "$MAIN" 52 $((HEIGHT - 63))
wait_window DEVICE "$DEVICE_TITLE" 10 ||
  fail "clicking the first list item and \"Gerät auswählen\" opened no KV 73000 window within 10 s"

# ---- 2. Load from the device --------------------------------------------------------------------

step "2. device window: Aus dem Gerät laden"
window_size "$DEVICE"
# The window is the menu bar over a client area of the fixed design size 774 x 475.
[ "$WIDTH" -eq 774 ] || fail "the KV 73000 window is $WIDTH px wide, not its design width 774 (scaled?)"
TOP=$((HEIGHT - 475))
[ "$TOP" -ge 0 ] && [ "$TOP" -le 60 ] || fail "the KV 73000 window is $HEIGHT px high: no room for a menu bar over 475 px"
# GetButton: 228,391 194x30.
click "$DEVICE" 325 $((TOP + 406))
wait_window POPUP "$SMALL_TITLE" 8 || fail "\"Aus dem Gerät laden\" showed no transfer window within 8 s"
wait_gone "$SMALL_TITLE" 20 ||
  fail "the transfer window of the load did not close by itself within 20 s (the load failed or hangs)"

# ---- 3. A new tag ----------------------------------------------------------------------------------

step "3. device window: type the tag TT 4711"
# EditMessStelle: 581,17 164x23.
click "$DEVICE" 663 $((TOP + 28))
xdotool key ctrl+a || fail "xdotool could not press Ctrl+A"
xdotool type --delay 40 "TT 4711" || fail "xdotool could not type"
sleep 0.2

# ---- 4. Save into the device ----------------------------------------------------------------------

step "4. device window: Im Gerät speichern, then starten"
# PutButton: 228,426 194x30.
click "$DEVICE" 325 $((TOP + 441))
wait_window POPUP "$SMALL_TITLE" 8 || fail "\"Im Gerät speichern\" showed no transfer window within 8 s"
sleep 0.3 # placed by the window manager and drawn
window_size "$POPUP"
# "starten" (Button2): 110,134 95x26 in the design size 320 x 166; a taller window (a longer text)
# moves it down by as much.
click "$POPUP" 157 $((HEIGHT - 19))
wait_gone "$SMALL_TITLE" 25 ||
  fail "the transfer window was still open 25 s after \"starten\" was clicked (the click not taken, or the write failed)"

# ---- 5. Close the program -------------------------------------------------------------------------

step "5. close the device window and the program"
# A click on the window's heading gives it the focus; Alt+F4 is the window manager's close.
click "$DEVICE" 120 $((TOP + 28))
xdotool key alt+F4 || fail "xdotool could not press Alt+F4"
# The typed tag is not in a file: the window asks whether to save it (Ja / Nein / Abbrechen, "Ja"
# focused); Tab moves to "Nein", the space bar presses it.
if wait_window QUESTION "$SMALL_TITLE" 5; then
  sleep 0.3
  xdotool key Tab space || fail "xdotool could not press Tab and space"
fi
wait_gone "$DEVICE_TITLE" 5 || fail "the KV 73000 window did not close (Alt+F4, then \"Nein\")"
wait_window MAIN "$MAIN_TITLE" 5 || fail "the selection window did not come back after the device window closed"
sleep 0.3
window_place "$MAIN"
[ "$PLACE" = "$MAIN_PLACE" ] ||
  fail "the selection window came back at $PLACE, not where it was ($MAIN_PLACE): windows creep"
window_size "$MAIN"
click "$MAIN" $((WIDTH - 52)) $((HEIGHT - 63)) # "Programm beenden"
for _ in $(seq 200); do
  parmix_running || break
  sleep 0.1
done
parmix_running && fail "the program did not end within 20 s of \"Programm beenden\""
wait "$PARMIX_PID"
PARMIX_STATUS=$?

# ---- 6. The transmitter ---------------------------------------------------------------------------

step "6. read the transmitter back"
kill -0 "$EMULATOR_PID" 2>/dev/null || fail "parmix-emulator has ended (see $OUT/emulator.log)"
"$CLI" read --port "$PORT" -o "$WORK/back.dat" >"$OUT/readback.log" 2>&1 ||
  fail "parmix-cli read failed (see $OUT/readback.log)"
"$CLI" show "$WORK/back.dat" --json >"$OUT/readback.json" 2>>"$OUT/readback.log" ||
  fail "parmix-cli show failed (see $OUT/readback.log)"
tag=$(grep -m 1 '"MessStelle":' "$OUT/readback.json")
end=$(grep -m 1 '"MbEnde":' "$OUT/readback.json")
[[ $tag == *'"MessStelle": "TT 4711",'* ]] ||
  fail "the transmitter's tag is not the typed one: $tag (expected \"TT 4711\"; $OUT/readback.json)"
[[ $end == *'"MbEnde": 250,'* ]] ||
  fail "the transmitter's range end is no longer the loaded 250: $end ($OUT/readback.json)"
[ "$PARMIX_STATUS" -eq 0 ] || fail "the program ended with status $PARMIX_STATUS (see $OUT/parmix.log)"

echo "user-path: passed; the transmitter holds the tag \"TT 4711\" and the range end 250"
