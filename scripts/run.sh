#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the program: the test programs are not needed to run it.
BREVANTIX_TARGETS=brevantix scripts/setup.sh build
exec build/brevantix "$@"
