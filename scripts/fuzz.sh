#!/usr/bin/env bash
# Fuzzes the key-script parser and the image loader with libFuzzer (clang), each for a bounded
# time, both at once. Starts from the small corpus in tests/fuzz/corpus and leaves it as it is;
# a crash fails the run and leaves the input in build-fuzz/.
#   bash scripts/fuzz.sh [SECONDS]   (default 60)
set -euo pipefail

SECONDS_EACH="${1:-60}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/build-fuzz"
mkdir -p "$OUT"

# The fuzz targets are CMake targets of a clang build of their own.
CXX="${CXX_FUZZ:-clang++}" cmake -S "$ROOT" -B "$OUT" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGRYVEL_TESTS=OFF -DGRYVEL_FUZZ=ON >/dev/null
cmake --build "$OUT" -j "$(nproc)" --target key_script_fuzzer png_fuzzer

export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
run() {  # name
    local corpus="$OUT/corpus-$1"
    rm -rf "$corpus"
    cp -r "$ROOT/tests/fuzz/corpus/${1%_fuzzer}" "$corpus"
    (cd "$OUT" && "./$1" -max_total_time="$SECONDS_EACH" -rss_limit_mb=1024 -max_len=65536 \
        -print_final_stats=1 "$corpus" >"$OUT/$1.log" 2>&1)
}
run key_script_fuzzer &
KEYS=$!
run png_fuzzer &
PNG=$!
status=0
wait "$KEYS" || { status=1; echo "key_script_fuzzer failed:"; tail -n 40 "$OUT/key_script_fuzzer.log"; }
wait "$PNG" || { status=1; echo "png_fuzzer failed:"; tail -n 40 "$OUT/png_fuzzer.log"; }
for name in key_script_fuzzer png_fuzzer; do
    echo "$name: $(grep -E 'stat::number_of_executed_units' "$OUT/$name.log" | awk '{print $2}') runs," \
        "$(grep -E 'stat::peak_rss_mb' "$OUT/$name.log" | awk '{print $2}') MB peak"
done
exit "$status"
