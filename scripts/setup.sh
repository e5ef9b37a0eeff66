#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (through apt-get, only what is missing) and builds the project.
#   usage: scripts/setup.sh [BUILD_DIR] [extra cmake options...]
#   BREVANTIX_TARGETS="a b" builds only those targets (default: every target, tests included).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev libssl-dev
          libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev iproute2 util-linux xvfb openbox icewm fluxbox metacity
          xfwm4 x11-utils xdotool wmctrl trayer)
scripts/install-packages.sh "${packages[@]}"
# The X servers' socket folder, root's and open to all as the X packages make it at boot (a machine without an init
# system has none): the tests mount a folder of their own on it.
if [ ! -d /tmp/.X11-unix ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo install -d -m 1777 -o root -g root /tmp/.X11-unix
fi

build_dir="${1:-build}"
shift || true
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
targets=()
for target in ${BREVANTIX_TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$build_dir" -j"${BREVANTIX_JOBS:-$(nproc)}" "${targets[@]}"
