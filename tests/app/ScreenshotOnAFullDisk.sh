#!/bin/sh
# A screenshot that cannot be written whole fails the run (exit 1, one line that says so) and
# leaves the file that was there as it was: under a file-size limit, always; on a full disk, where
# a small tmpfs can be mounted (as root).
#   sh ScreenshotOnAFullDisk.sh APP WORK
APP=$1
WORK=$2
MNT="$WORK/disk"
cleanup() {
    umount "$MNT" 2>/dev/null
}
trap cleanup EXIT
cleanup
rm -rf "$WORK"
mkdir -p "$WORK/limit" "$MNT"

fail() {
    echo "$1"
    cat "$WORK/log" 2>/dev/null
    exit 1
}

# shoot DIR [limited]: exit status of a 64x64 headless screenshot into DIR/shot.png; "limited"
# holds the game to 512-byte writes (SIGXFSZ ignored, so they fail as EFBIG). The limit is set in
# the pipe's left side alone, so the log reader on its right is not cut short.
shoot() {
    { if [ "${2:-}" = limited ]; then trap '' XFSZ; ulimit -f 1; fi
      "$APP" --headless --frames 2 --size 64x64 --screenshot "$1/shot.png" --data-dir "$WORK/data" 2>&1
      echo $? >"$WORK/rc"; } | cat >"$WORK/log"
    return "$(cat "$WORK/rc")"
}

expect_kept() {
    [ "$(cat "$1/shot.png")" = "the old shot" ] || fail "$2: the old screenshot was not kept"
    leftovers=$(ls -A "$1" | grep -v -e '^shot.png$' -e '^fill$')
    [ -z "$leftovers" ] || fail "$2: the write left $leftovers behind"
    grep -q "Could not write the screenshot $1/shot.png" "$WORK/log" || fail "$2: no line says the screenshot failed"
}

# Writes past 512 bytes fail; the PNG is larger.
printf 'the old shot' >"$WORK/limit/shot.png"
shoot "$WORK/limit" limited
rc=$?
[ "$rc" -eq 1 ] || fail "under a file-size limit tamsel exited with $rc, wanted 1"
expect_kept "$WORK/limit" "under a file-size limit"

if ! mount -t tmpfs -o size=64k tmpfs "$MNT" 2>/dev/null; then
    echo "no tmpfs could be mounted here; the full-disk run is left out"
    exit 0
fi
printf 'the old shot' >"$MNT/shot.png"
dd if=/dev/zero of="$MNT/fill" bs=1024 2>/dev/null
shoot "$MNT"
rc=$?
[ "$rc" -eq 1 ] || fail "on a full disk tamsel exited with $rc, wanted 1"
expect_kept "$MNT" "on a full disk"

rm "$MNT/fill"
shoot "$MNT" || fail "with room again the screenshot failed"
[ "$(head -c 4 "$MNT/shot.png" | od -An -tx1 | tr -d ' ')" = "89504e47" ] || fail "with room again no PNG was written"
echo "a screenshot that could not be written whole failed the run and kept the old file"
