#!/usr/bin/env bash
# Builds the project (installing what is missing) and runs every test offscreen, in a private network
# namespace, with HOME and the XDG folders in a temporary folder, and with no session bus: its address refuses at
# once, so that no test launches one through a display (dbus-x11's autolaunch) whether or not that is installed.
#   BREVANTIX_SANITIZE=1 builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
#   BREVANTIX_JOBS=N builds and tests with N jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${BREVANTIX_SANITIZE:-0}" = 1 ]; then
    build_dir=build-asan
    scripts/setup.sh "$build_dir" -DBREVANTIX_SANITIZE=ON -DBREVANTIX_BENCH=OFF
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
    build_dir=build
    scripts/setup.sh "$build_dir"
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"

# Not exec: the trap removes the scratch folder once the tests are done.
scripts/isolated-net.sh env HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/runtime/no-bus" \
    ctest --test-dir "$build_dir" --output-on-failure -j"${BREVANTIX_JOBS:-$(nproc)}"
