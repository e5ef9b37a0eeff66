#!/usr/bin/env bash
# Takes a picture of the program, or of one of its windows alone, as a new user sees it: on a virtual screen
# (Xvfb, 96 dots per inch) with HOME and the XDG folders in a new temporary folder, and with a copy of the
# program in a folder of its own, so that its program folder (INI file, logs) is new too. Everything runs inside
# scripts/isolated-net.sh: no datagram leaves the machine.
#
#   scripts/screenshot.sh [-w WINDOW] [-k STEP]... [-d SECONDS] [-s WIDTHxHEIGHT] OUT.png
#
#   -w WINDOW  opens the named window alone through brevantix_window, a test-only program built from
#              tests/toolkit/helper/showwindow.cpp that is never shipped: the program itself has no hidden
#              switch for this. `build/tests/brevantix_window` without a name lists the names; a new window
#              is added to the list in that file. Without -w the program itself starts, as after installing.
#   -k STEP    an xdotool command, run as the user's input before the picture is taken; steps run in order,
#              each followed by a short pause: -k "key Tab" -k "type 'Front Office'" -k "key alt+n". The
#              keyboard goes to the program's newest shown window.
#   -d SECONDS the wait for the window to appear, and again before the picture (default 2).
#   -s SIZE    the screen's size (default 1024x768).
#
# Installs what is missing (xvfb, xdotool, imagemagick) and builds the two programs in build/ (-j4, or
# BREVANTIX_JOBS). The picture is of the whole screen, so that a window's place can be seen too.
set -euo pipefail
self="$(realpath "$0")"

usage() {
    echo "usage: scripts/screenshot.sh [-w WINDOW] [-k STEP]... [-d SECONDS] [-s WIDTHxHEIGHT] OUT.png" >&2
    exit 2
}

window=""
steps=()
delay=2
size=1024x768
while getopts "w:k:d:s:" option; do
    case "$option" in
    w) window="$OPTARG" ;;
    k) steps+=("$OPTARG") ;;
    d) delay="$OPTARG" ;;
    s) size="$OPTARG" ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || usage
out="$(realpath -m "$1")"

# Second stage, inside the private network: the screen, the program, the input, the picture.
if [ "${BREVANTIX_SCREENSHOT_STAGE:-}" = inside ]; then
    exec 3>"$BREVANTIX_SCRATCH/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp >"$BREVANTIX_SCRATCH/xvfb.log" 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 50); do
        [ -s "$BREVANTIX_SCRATCH/display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(cat "$BREVANTIX_SCRATCH/display")"
    export QT_QPA_PLATFORM=xcb
    program=("$BREVANTIX_SCRATCH/program/brevantix")
    [ -z "$window" ] || program=("$BREVANTIX_SCRATCH/program/brevantix_window" "$window")
    "${program[@]}" >"$BREVANTIX_SCRATCH/program.log" 2>&1 &
    started=$!
    sleep "$delay"
    for step in "${steps[@]}"; do
        # Without a window manager nothing hands the keyboard on when a dialog closes: it goes to the program's
        # newest shown window, as a user's typing would.
        shown="$(xdotool search --onlyvisible --pid "$started" 2>/dev/null | tail -1 || true)"
        [ -z "$shown" ] || xdotool windowfocus --sync "$shown" 2>/dev/null || true
        printf '%s\n' "$step" | xdotool -
        sleep 0.5
    done
    sleep "$delay"
    import -window root "$out"
    kill "$started" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    exit 0
fi

cd "$(dirname "$self")/.."
scripts/install-packages.sh xvfb xdotool imagemagick
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${BREVANTIX_JOBS:-4}" --target brevantix brevantix_window >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime" "$scratch/program"
chmod 700 "$scratch/runtime"
cp build/brevantix build/tests/brevantix_window "$scratch/program/"
mkdir -p "$(dirname "$out")"

args=(-d "$delay" -s "$size")
[ -z "$window" ] || args+=(-w "$window")
for step in "${steps[@]}"; do
    args+=(-k "$step")
done
BREVANTIX_SCREENSHOT_STAGE=inside BREVANTIX_SCRATCH="$scratch" scripts/isolated-net.sh env HOME="$scratch/home" \
    XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache" \
    XDG_RUNTIME_DIR="$scratch/runtime" "$self" "${args[@]}" "$out"
[ -s "$out" ] || { echo "screenshot.sh: no picture taken; the program said:" >&2; cat "$scratch/program.log" >&2; exit 1; }
echo "$out"
