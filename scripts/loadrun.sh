#!/usr/bin/env bash
# The load run: N workstations, each its own process with its own profile, HOME and address, run the test module
# on one shared database file inside the isolated network, then the figures are summed and the file checked.
#   scripts/loadrun.sh [--clients N] [--seconds S] [--interval MS] [--seed SEED] [--mix all|I,J,...]
#                      [--build DIR] [--keep]
# Exits 1 when an action failed, a box was shown, a row is missing or extra, or the file is not intact.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
clients=16 seconds=300 interval=100 seed=1 mix=all build="$here/build" keep=0 inside=0
while [ $# -gt 0 ]; do
    case "$1" in
    --clients) clients="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --interval) interval="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --mix) mix="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    --inside) inside=1; shift ;;
    *) echo "loadrun.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
client="$build/tests/brevantix_loadclient"
[ -x "$client" ] || { echo "loadrun.sh: $client not built" >&2; exit 2; }
case "$clients" in '' | *[!0-9]*) echo "loadrun.sh: --clients takes a number" >&2; exit 2 ;; esac
[ "$clients" -ge 1 ] && [ "$clients" -le 200 ] || { echo "loadrun.sh: 1 to 200 clients" >&2; exit 2; }

# Every datagram stays on this machine: run inside the isolated network, or check that we already are there
# (only a loopback link).
if [ "$inside" = 0 ]; then
    args=(--clients "$clients" --seconds "$seconds" --interval "$interval" --seed "$seed" --mix "$mix"
          --build "$build" --inside)
    [ "$keep" = 1 ] && args+=(--keep)
    exec "$here/scripts/isolated-net.sh" "$0" "${args[@]}"
fi
if ip -o link show | awk -F': ' '{print $2}' | grep -qv '^lo$'; then
    echo "loadrun.sh: --inside, but this network has more than loopback" >&2
    exit 2
fi

work="$(mktemp -d)"
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
db="$work/shared.dat"
"$client" create "$db" "$clients" >/dev/null
before="$("$client" count "$db")"
# Each workstation keeps its files in its own folder, never beside the client program, which other tests share.
shared_log="$(dirname "$client")/LogFile.txt"
shared_log_before="$(stat -c '%s %Y' "$shared_log" 2>/dev/null || echo none)"

pids=()
for n in $(seq 1 "$clients"); do
    desk="$work/desk$n"
    mkdir -p "$desk/program" "$desk/home" "$desk/config" "$desk/data" "$desk/cache" "$desk/runtime"
    chmod 700 "$desk/runtime"
    (cd "$desk/program" && env -i PATH="$PATH" HOME="$desk/home" XDG_CONFIG_HOME="$desk/config" \
        XDG_DATA_HOME="$desk/data" XDG_CACHE_HOME="$desk/cache" XDG_RUNTIME_DIR="$desk/runtime" \
        BREVANTIX_LOCAL_IP="127.0.0.$((n + 1))" QT_QPA_PLATFORM=offscreen \
        "$client" run "$db" "$n" "$((seed * 1000 + n))" "$mix" "$interval" "$seconds" \
        >"$desk/figures.txt" 2>"$desk/errors.txt") &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
if [ "$(stat -c '%s %Y' "$shared_log" 2>/dev/null || echo none)" != "$shared_log_before" ]; then
    echo "a workstation wrote $shared_log, outside its own folder"
    status=1
fi
after="$("$client" count "$db")"

cat "$work"/desk*/figures.txt | grep '^figures' >"$work/all.txt" || true
awk -v clients="$clients" -v before="$before" -v after="$after" -v interval="$interval" -v status="$status" '
function field(line, key,    m) { return match(line, " " key "=[^ ]*") ? substr(line, RSTART + length(key) + 2, RLENGTH - length(key) - 2) : "" }
{
    n++; done += field($0, "done"); skipped += field($0, "skipped"); failed += field($0, "failed")
    idle += field($0, "idle"); boxes += field($0, "boxes"); locked += field($0, "locked"); questions += field($0, "questions")
    sent += field($0, "sent"); heard += field($0, "heard"); addressed += field($0, "addressed")
    secs = field($0, "seconds"); if (secs > longest) longest = secs
    split(field($0, "ledger"), parts, ",")
    for (i in parts) { split(parts[i], kv, ":"); delta[kv[1]] += kv[2] }
    if (field($0, "failedActions") != "") failures = failures " user" field($0, "user") "[" field($0, "failedActions") "]"
    if (field($0, "firstBoxes") != "") shown = shown "\n  user" field($0, "user") ": " field($0, "firstBoxes")
}
END {
    split("A E M G H L N O P V W R C B", tables, " ")
    lost = 0
    printf "clients %d of %d reported; %d actions in %.1f s: %.1f actions/s (%.1f per client; asked %.1f)\n", n, clients, done + skipped, longest, (done + skipped) / longest, (done + skipped) / longest / (n ? n : 1), 1000 / interval
    printf "actions done %d, skipped (nothing to act on) %d, failed %d%s; ticks left idle %d\n", done, skipped, failed, failures, idle
    printf "error boxes %d, \"database is locked\" %d%s; questions answered with their default %d\n", boxes, locked, shown, questions
    printf "datagrams sent %d, heard %d (addressed to the hearer %d)\n", sent, heard, addressed
    printf "rows expected/found:"
    for (i = 1; i <= 14; i++) {
        t = tables[i]; b = field(" " before, t); a = field(" " after, t); e = b + delta[t]
        printf " %s %d/%s", t, e, a
        if (e != a) lost++
    }
    printf "\nintegrity_check: %s\n", field(" " after, "integrity")
    bad = (n != clients) || failed > 0 || boxes > 0 || lost > 0 || field(" " after, "integrity") != "ok" || status != 0
    print (bad ? "RESULT: FAILED" : "RESULT: PASSED")
    exit bad
}' "$work/all.txt"
