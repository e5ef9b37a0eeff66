#!/bin/sh
# Runs a command in a private network namespace that has only loopback, with 255.255.255.255 routed onto it,
# so the tests' UDP broadcasts reach the sockets on this machine and nothing else.
[ $# -gt 0 ] || { echo "usage: isolated-net.sh COMMAND [ARG ...]" >&2; exit 2; }
shared="$(dirname "$0")/../../shared/tools/isolated-net"
[ -x "$shared" ] && exec "$shared" "$@"
userns=""
[ "$(id -u)" -eq 0 ] || userns="--map-root-user"
exec unshare $userns --net sh -c '
  ip link set lo up &&
  ip route add broadcast 255.255.255.255 dev lo table local src 127.0.0.1 &&
  exec "$@"' isolated-net "$@"
