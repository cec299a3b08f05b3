#!/usr/bin/env bash
# The page with bad input says what is wrong, never leaving a blank canvas: a missing program,
# a missing picture, a broken one, a picture that is a PNG of the wrong kind, broken or cut
# texts, a bad key script, an address whose values are not what they must be, and a browser
# without WebAssembly each give a message naming the file, the parameter (or the lack). A
# missing 2x picture is no error, as in the native game: the page draws the 1x one, as
# gryvel-sim does; and a key script of megabytes plays as the runner plays it.
# Usage: web_errors.sh NATIVE_BUILD_DIR WEB_BUILD_DIR
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/serve.sh"
web_test_folders "$@"

# A copy of the page to spoil: links to the build's files, each spoiled one a file of its own.
PAGE="$WORK/page"
mkdir -p "$PAGE/images" "$PAGE/texts"
for file in index.html gryvel-page.js gryvel.js gryvel.wasm texts/masks.bin.gz images/back01.png \
    images/jiki1.png images/back01@2x.png images/jiki1@2x.png; do
    ln -s "$WEB/$file" "$PAGE/$file"
done
serve_page "$PAGE"
trap 'stop_page; cleanup' EXIT

# The page's error message in a dumped DOM, its lines joined by " / ".
page_message() {
    python3 - "$1" <<'EOF'
import html, re, sys
found = re.search(r'id="status" class="error">(.*?)</div>', open(sys.argv[1], encoding="utf-8").read(), re.S)
print(" / ".join(html.unescape(found.group(1)).splitlines()) if found else "")
EOF
}

# Spoils FILE with COMMAND (run in the page's folder), loads PAGE_URL and expects the page's
# message to contain TEXT; then puts the file back.
expect_message() {
    local what="$1" file="$2" spoil="$3" url="$4" text="$5" shown
    (cd "$PAGE" && rm -f "$file" && eval "$spoil")
    dump_page "$url" >"$WORK/dom.html" || true
    shown="$(page_message "$WORK/dom.html")"
    echo "$what: $shown"
    grep -q '<title>error</title>' "$WORK/dom.html" || fail "$what: the page did not end in an error"
    [[ "$shown" == *"$text"* ]] || fail "$what: the message does not say '$text'"
    (cd "$PAGE" && rm -f "$file" && ln -s "$WEB/$file" "$file")
}

expect_message "a missing program" gryvel.wasm ":" "index.html?frames=1" \
    "gryvel.wasm: cannot be fetched (404"
expect_message "a missing picture" images/jiki1.png ":" "index.html?frames=1" \
    "images/jiki1.png: cannot be fetched (404"
expect_message "a picture cut short" images/back01.png \
    "head -c 5000 '$WEB/images/back01.png' >images/back01.png" "index.html?frames=1" \
    "images/back01.png: cut short or broken"
expect_message "not a picture" images/back01.png "echo hello >images/back01.png" \
    "index.html?frames=1" "images/back01.png: not a PNG file"
expect_message "a grey picture" images/jiki1.png \
    "convert -size 16x16 xc:gray -depth 8 -type Grayscale PNG8:images/jiki1.png" \
    "index.html?frames=1" "images/jiki1.png: cannot decode in the page"
expect_message "broken texts" texts/masks.bin.gz "echo hello | gzip >texts/masks.bin.gz" \
    "index.html?frames=1" "texts/masks.bin: not a file of rendered texts"
expect_message "texts cut short" texts/masks.bin.gz \
    "head -c 3000 '$WEB/texts/masks.bin.gz' >texts/masks.bin.gz" "index.html?frames=1" \
    "texts/masks.bin.gz: cut short or broken"
expect_message "a bad key script" keys.txt "echo '5 down sideways' >keys.txt" \
    "index.html?frames=1&keys=keys.txt" "keys.txt:1: expected"
expect_message "a bad rule set" index.html ":; ln -s '$WEB/index.html' index.html" \
    "index.html?frames=1&rules=both" "rules must be lockon or shothit"

# An address whose values are not what they must be is refused before anything else is
# fetched: no picture is asked of the server for any of them.
requests_before="$(cat "$WORK"/http-*.log | grep -c 'GET /images/' || true)"
while IFS='|' read -r query text; do
    dump_page "index.html?$query" >"$WORK/dom.html" || true
    shown="$(page_message "$WORK/dom.html")"
    echo "?$query: $shown"
    grep -q '<title>error</title>' "$WORK/dom.html" || fail "?$query: the page did not end in an error"
    [[ "$shown" == *"$text"* ]] || fail "?$query: the message does not say '$text'"
done <<'QUERIES'
frames=4294967996|frames must be a whole number from 1 to 1430000, not '4294967996'
frames=1.9|frames must be a whole number from 1 to 1430000, not '1.9'
frames=0|frames must be a whole number
frames=-5|frames must be a whole number
frames=|frames must be a whole number
density=1000|density must be 1, 1.5 or 2, not '1000'
density=NaN|density must be 1, 1.5 or 2, not 'NaN'
frames=1&rules=lockon%00x|rules must be lockon or shothit, not 'lockon\x00x'
frames=1&keys=../../etc/passwd|keys must name a file below the page
frames=1&keys=%ZZ|the address has a broken %-escape
QUERIES
requests_after="$(cat "$WORK"/http-*.log | grep -c 'GET /images/' || true)"
[ "$requests_before" = "$requests_after" ] ||
    fail "refused addresses fetched $((requests_after - requests_before)) pictures"

# A key script of some MB (a long session's) plays in the page as in the runner, byte for byte.
python3 - "$PAGE/big-keys.txt" <<'PY'
import sys
with open(sys.argv[1], "w") as out:
    for step in range(0, 700):
        out.write(f"{step} down left\n{step} up left\n" if step % 3 else f"{step} down right\n")
    for _ in range(80000):
        out.write("# a long recording's comments and keys, to make the script a few MB long\n")
    for step in range(700, 6000):
        out.write(f"{step} down space\n{step} up space\n")
PY
size="$(stat -c %s "$PAGE/big-keys.txt")"
page_frame "index.html?frames=701&keys=big-keys.txt" "$WORK/big-web.png" ||
    fail "no frame with a key script of $size bytes"
mkdir -p "$WORK/big/images"
ln -sf "$WEB/images/back01.png" "$WEB/images/jiki1.png" "$WORK/big/images/"
(cd "$WORK/big" && "$NATIVE/gryvel-sim" --frames 701 --png 700 --keys "$PAGE/big-keys.txt" \
    --out "$WORK/big") || fail "gryvel-sim could not play the big key script"
convert "$WORK/big-web.png" rgba:"$WORK/big-web.rgba"
convert "$WORK/big/frame-700.png" rgba:"$WORK/big-native.rgba"
cmp -s "$WORK/big-web.rgba" "$WORK/big-native.rgba" || fail "the big key script's frame differs"
echo "a key script of $size bytes: the frame of step 700 is the runner's, byte for byte"

# A browser without WebAssembly: V8 without its compilers (--jitless) has none.
timeout 120 chromium --headless --no-sandbox --disable-gpu --user-data-dir="$WORK/chromium-profile" \
    --js-flags=--jitless --virtual-time-budget=60000 \
    --dump-dom "http://127.0.0.1:$PAGE_PORT/index.html" 2>/dev/null >"$WORK/dom.html" || true
shown="$(page_message "$WORK/dom.html")"
echo "no WebAssembly: $shown"
[[ "$shown" == *"needs a browser with WebAssembly"* ]] || fail "no sentence for a browser without WebAssembly"

# Without a 2x picture the dense frame is drawn from the 1x one, the runner's pixels exactly.
rm "$PAGE/images/jiki1@2x.png"
page_frame "index.html?frames=201&density=2" "$WORK/web.png" || fail "no frame without jiki1@2x.png"
mkdir -p "$WORK/native/images"
ln -s "$WEB/images/back01.png" "$WEB/images/jiki1.png" "$WEB/images/back01@2x.png" "$WORK/native/images/"
(cd "$WORK/native" && "$NATIVE/gryvel-sim" --frames 201 --png 200 --density 2 --out "$WORK") 2>/dev/null ||
    fail "gryvel-sim could not draw without jiki1@2x.png"
convert "$WORK/web.png" rgba:"$WORK/web.rgba"
convert "$WORK/frame-200.png" rgba:"$WORK/native.rgba"
cmp -s "$WORK/web.rgba" "$WORK/native.rgba" || fail "without jiki1@2x.png the page's frame differs"
echo "without jiki1@2x.png: the frame of step 200 at density 2 is the runner's, byte for byte"
