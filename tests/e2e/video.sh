#!/usr/bin/env bash
# Videos of a run: the good cases read back by ffprobe (codecs, sizes, 1000/33 frames a second,
# every frame, the sound's length), the same bytes from two runs, a frame as close to the
# runner's PNG of that step as the quality promises; the bad cases refused with their exit code
# and no file left behind; progress only on a terminal.
# Usage: video.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
SIM="$BUILD/gryvel-sim"
cd "$BUILD"  # the runner reads images/ and sound/ from where it runs

probe() {  # file, entries: one compact line per stream
    ffprobe -v error -count_frames -show_entries "stream=$2" -of compact=nokey=1 "$1"
}
sound_seconds() {  # file: the sound's length, as the container says or else as decoded
    local seconds
    seconds="$(ffprobe -v error -select_streams a -show_entries stream=duration -of csv=p=0 "$1")"
    if [ "$seconds" = N/A ]; then
        ffmpeg -nostdin -v error -i "$1" -map 0:a -f s16le -ac 2 -ar 48000 - | wc -c |
            awk '{ printf "%.2f", $1 / 4 / 48000 }'
    else
        printf "%.2f" "$seconds"
    fi
}

# Good cases: options | file | frames | the streams as ffprobe reads them
while IFS='|' read -r options file frames expected; do
    # shellcheck disable=SC2086
    "$SIM" $options --video "$WORK/$file" 2>"$WORK/err.txt" || fail "$file: $(cat "$WORK/err.txt")"
    [ -s "$WORK/err.txt" ] && fail "$file: output on standard error without a terminal"
    got="$(probe "$WORK/$file" codec_name,width,height,r_frame_rate,nb_read_frames,sample_rate |
        tr '\n' ' ' | sed 's/stream|//g')"
    [ "$got" = "$expected" ] || fail "$file: streams '$got', expected '$expected'"
    seconds="$(sound_seconds "$WORK/$file")"
    want="$(awk -v n="$frames" 'BEGIN { printf "%.2f", n * 0.033 }')"
    [ "$seconds" = "$want" ] || fail "$file: $seconds s of sound, expected $want"
    echo "ok: $file: $got, $seconds s of sound"
done <<'CASES'
--frames 300|lap.mp4|300|h264|600|720|1000/33|300 aac|44100|0/0|427 
--frames 300|lap.webm|300|vp9|600|720|1000/33|300 opus|48000|0/0|496 
--frames 300 --from 250 --density 1.5 --quality draft --keys ../examples/keys-weave.txt|late.mkv|50|h264|900|1080|1000/33|50 opus|48000|0/0|83 
CASES

# The same command, the same bytes.
for file in lap.mp4 lap.webm; do
    "$SIM" --frames 300 --video "$WORK/again-$file"
    cmp -s "$WORK/$file" "$WORK/again-$file" || fail "two runs wrote different $file files"
done
echo "ok: two runs, byte-identical .mp4 and .webm"

# A frame from the video beside the runner's PNG of the same step.
"$SIM" --frames 300 --png 200 --out "$WORK"
for file in lap.mp4 lap.webm; do
    ffmpeg -nostdin -v error -i "$WORK/$file" -vf 'select=eq(n\,200)' -frames:v 1 "$WORK/from-$file.png"
    psnr="$(ffmpeg -nostdin -i "$WORK/from-$file.png" -i "$WORK/frame-200.png" -lavfi psnr -f null - 2>&1 |
        sed -n 's/.*average:\([0-9.]*\).*/\1/p')"
    awk -v p="$psnr" 'BEGIN { exit !(p >= 35) }' || fail "$file: step 200 at $psnr dB from its PNG"
    echo "ok: $file: step 200 at $psnr dB from its PNG"
done

# Bad cases: options | exit code | words of the message
while IFS='|' read -r options code words; do
    rm -f "$WORK"/bad.* "$WORK"/*.part
    status=0
    # shellcheck disable=SC2086
    "$SIM" --frames 30 $options 2>"$WORK/err.txt" || status=$?
    [ "$status" = "$code" ] || fail "'$options': exit $status, expected $code"
    grep -qF -- "$words" "$WORK/err.txt" || fail "'$options': message '$(cat "$WORK/err.txt")'"
    ls "$WORK"/bad.* "$WORK"/*.part >/dev/null 2>&1 && fail "'$options' left a file behind"
    echo "ok: '$options': exit $code, $(head -c 100 "$WORK/err.txt")"
done <<CASES
--video $WORK/bad.avi|2|cannot tell the video format
--video $WORK/bad|2|cannot tell the video format
--video $WORK/bad.mp4 --quality ultra|2|unknown quality
--video $WORK/bad.mp4 --from 30|2|--from 30
--from 10|2|--from is for --video
--video $WORK/missing/bad.mp4|1|cannot write
--video /proc/bad.mp4|1|cannot write
CASES

# A full disk: the run fails with the reason and leaves nothing (as root, on a small tmpfs).
if mkdir "$WORK/full" && mount -t tmpfs -o size=256k tmpfs "$WORK/full" 2>/dev/null; then
    status=0
    "$SIM" --frames 300 --video "$WORK/full/lap.mp4" 2>"$WORK/err.txt" || status=$?
    left="$(ls -A "$WORK/full")"
    umount "$WORK/full"
    [ "$status" = 1 ] || fail "a full disk: exit $status"
    grep -q "No space left" "$WORK/err.txt" || fail "a full disk: '$(cat "$WORK/err.txt")'"
    [ -z "$left" ] || fail "a full disk left $left"
    echo "ok: a full disk: exit 1, $(head -c 100 "$WORK/err.txt")"
else
    echo "skip: a full disk (needs root to mount a tmpfs)"
fi

# A finished video follows the umask like any file the player makes, and a name as long as the
# folder allows still finds room for its part file.
long="$(printf 'v%.0s' $(seq 1 247)).mp4"
(umask 027 && "$SIM" --frames 30 --video "$WORK/$long") 2>"$WORK/err.txt" ||
    fail "a ${#long}-character name: $(cat "$WORK/err.txt")"
mode="$(stat -c %a "$WORK/$long")"
[ "$mode" = 640 ] || fail "the video's mode is $mode under umask 027, not 640"
echo "ok: a ${#long}-character video name written, mode $mode under umask 027"

# On a terminal, the progress bar; it ends on the last step.
script -qec "'$SIM' --frames 60 --video '$WORK/tty.mp4'" /dev/null >"$WORK/tty.txt"
grep -q "step 60/60 100.0 %" "$WORK/tty.txt" || fail "no progress on a terminal: $(cat "$WORK/tty.txt")"
echo "ok: progress on a terminal"
echo "PASS: videos"
