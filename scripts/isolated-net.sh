#!/bin/sh
# Runs a command in a private network namespace that has only loopback, with 255.255.255.255 routed onto it,
# so the tests' UDP broadcasts reach the sockets on this machine and nothing else. The command also gets a socket
# folder of its own for X servers (a private mount namespace with a tmpfs on /tmp/.X11-unix): an X server started
# inside (Xvfb -displayfd takes display :0 in a fresh network namespace) never replaces or removes the socket file
# of a server outside, and two runs at once never meet. As root or not (then through a user namespace).
#
# The tmpfs needs the folder to mount on. Only root makes it where it is missing, as the X packages do at boot
# (root's, mode 1777): one an ordinary user made would be that user's, and the owner of a sticky folder may remove
# every other user's sockets in it. scripts/setup.sh makes it.
[ $# -gt 0 ] || { echo "usage: isolated-net.sh COMMAND [ARG ...]" >&2; exit 2; }
shared="$(dirname "$0")/../../shared/tools/isolated-net"
[ -x "$shared" ] && exec "$shared" "$@"
userns=""
if [ "$(id -u)" -ne 0 ]; then
    userns="--map-root-user"
    if [ ! -d /tmp/.X11-unix ]; then
        echo "isolated-net.sh: /tmp/.X11-unix is missing; make it as root (scripts/setup.sh does," \
            "or: sudo install -d -m 1777 /tmp/.X11-unix)" >&2
        exit 1
    fi
fi
exec unshare $userns --net --mount --propagation private sh -c '
  { [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix; } &&
  mount -t tmpfs -o mode=1777 isolated-x11 /tmp/.X11-unix &&
  ip link set lo up &&
  ip route add broadcast 255.255.255.255 dev lo table local src 127.0.0.1 &&
  exec "$@"' isolated-net "$@"
