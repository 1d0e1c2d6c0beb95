#!/bin/sh
# A hang-up, a stop request and an interrupt each end the game cleanly with its quit save (the
# first run's save counts one session only once the quit save is written); a log reader that goes
# away (`tamsel 2>&1 | head -1`) does not end the game.
#   sh QuitSignals.sh APP WORK
APP=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK"

fail() {
    echo "$1"
    cat "$WORK/log" 2>/dev/null
    exit 1
}

saved_one_session() {
    grep -q '"sessionCount": 1,' "$1/data.tolvo" 2>/dev/null
}

for sig in HUP TERM INT; do
    data="$WORK/$sig"
    "$APP" --headless --frames 2147483647 --data-dir "$data" >"$WORK/log" 2>&1 &
    pid=$!
    # The game screen is up once the start-up is done; the run would go on for hours.
    tries=0
    until grep -q "GamePlay is up." "$WORK/log"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 1800 ] || ! kill -0 "$pid" 2>/dev/null; then
            kill -9 "$pid" 2>/dev/null
            fail "SIG$sig: the game did not reach its game screen"
        fi
        sleep 0.1
    done
    saved_one_session "$data" && fail "SIG$sig: the save counts the session before the quit"
    kill -s "$sig" "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] || fail "SIG$sig: tamsel exited with $rc, wanted 0"
    grep -q "Save data" "$WORK/log" || fail "SIG$sig: no quit save was made"
    saved_one_session "$data" || fail "SIG$sig: the save does not hold the quit save's session count"
done

# The reader takes one line and goes; every later line finds the pipe closed.
data="$WORK/PIPE"
( "$APP" --headless --frames 1800 --data-dir "$data" 2>&1; echo $? >"$WORK/rc" ) | head -n 1 >/dev/null
rc=$(cat "$WORK/rc")
[ "$rc" = 0 ] || fail "with its log reader gone, tamsel exited with $rc, wanted 0"
saved_one_session "$data" || fail "with its log reader gone, the quit save was not made"
echo "each signal ended the game with its quit save"
